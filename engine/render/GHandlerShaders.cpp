// The shader programs: compiled and linked from the shader files at start-up.
#include "render/GHandler.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "services/SDataFile.h"
#include "services/SReport.h"

namespace {

const char* typeWord(GLenum type) {
    switch (type) {
    case GL_VERTEX_SHADER:
        return "vertex";
    case GL_GEOMETRY_SHADER:
        return "geometry";
    default:
        return "fragment";
    }
}

// The info log of a shader or program, read with the matching pair of GL calls.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint logLength = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 0) + 1, '\0');
    getLog(object, logLength, nullptr, log.data());
    return log.data();
}

// The folder a file name is looked for in, written out whole: the working folder for a bare
// name.
std::string folderOf(const std::string& file) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(file, error);
    return error ? std::string(".") : whole.parent_path().string();
}

} // namespace

GLuint GHandler::loadProgram(const std::string& vertexFile, const std::string& fragmentFile) {
    logGLErrors("Before shader load");
    const GLuint program = glCreateProgram();
    const GLuint vs = compileShader(GL_VERTEX_SHADER, vertexFile);
    const std::string vertexText = lastShaderText;
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentFile);
    programSources.push_back(ProgramSources{program, vertexText, lastShaderText});
    engineReport() << "GVERT=" << vs << std::endl;
    engineReport() << "FRAG=" << fs << std::endl;
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE)
        std::cout << infoLog(program, glGetProgramiv, glGetProgramInfoLog) << std::endl;
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    logGLErrors("During shader load");
    return program;
}

GLuint GHandler::compileShader(GLenum type, const std::string& file) {
    std::error_code error;
    const bool existed = std::filesystem::exists(file, error);
    SDataFile source;
    source.open(file, false);
    // A missing shader file has just been created empty: without shaders nothing can be drawn.
    if (source.length() == 0) {
        std::cerr << programName << ": the shader file "
                  << std::filesystem::path(file).filename().string()
                  << (existed ? " is empty" : " is missing") << " in the folder " << folderOf(file)
                  << std::endl;
        std::exit(310);
    }
    std::vector<char> text(static_cast<std::size_t>(source.length()) + 1, '\0');
    source.readBytes(text.data(), source.length());
    source.flush();

    lastShaderText = text.data();
    const GLuint shader = glCreateShader(type);
    engineReport() << "SOURCE:\n" << text.data() << std::endl;
    const char* sources[] = {text.data()};
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        const std::string log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        std::fprintf(stderr, "Compile failure in %s shader:\n%s\n", typeWord(type), log.c_str());
    }
    return shader;
}

void GHandler::makeBatchProgram() {
    batchProgramOf = sceneProgram;
    if (batchProgram)
        glDeleteProgram(batchProgram);
    batchProgram = 0;
    batchMatrixKnown = false;
    const ProgramSources* sources = nullptr;
    for (const ProgramSources& entry : programSources)
        if (entry.program == sceneProgram)
            sources = &entry;
    if (!sources)
        return;
    // The scene program's own sources with BATCH defined after their version line, built
    // quietly: start-up prints the programs it loads, and this one is the renderer's business.
    const auto compile = [](GLenum type, const std::string& text) {
        const std::size_t lineEnd = text.find('\n');
        const std::string defined =
            lineEnd == std::string::npos
                ? text
                : text.substr(0, lineEnd + 1) + "#define BATCH\n" + text.substr(lineEnd + 1);
        const GLuint shader = glCreateShader(type);
        const char* parts[] = {defined.c_str()};
        glShaderSource(shader, 1, parts, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    const GLuint vs = compile(GL_VERTEX_SHADER, sources->vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, sources->fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Shaders without a batch stage of their own: batches keep the scene program.
    batchMatrixAt = linked == GL_TRUE ? glGetUniformLocation(program, "batchMatrix") : -1;
    if (batchMatrixAt < 0) {
        glDeleteProgram(program);
        return;
    }
    batchProgram = program;
    batchPickingAt = glGetUniformLocation(program, "picking");
    batchPickingSent = false;
    glUseProgram(batchProgram);
    glUniform1i(glGetUniformLocation(batchProgram, "textureMap"), 0);
    glUseProgram(currentProgram);
}
