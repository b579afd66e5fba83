#pragma once

/// \file
/// Where the engine's data and the program's own files are.

#include <string>

/// Where the engine's data (the shaders and the font) and the program's own files are: each
/// folder empty (the working directory) or ending in a separator. runProgram sets them from its
/// setup (app/Program.h).
///@{
extern std::string engineDataFolder;
extern std::string programDataFolder;
///@}
/// The folder followed by the name: engineFile("Font.txt"), programFile("Hello.sprt").
///@{
std::string engineFile(const std::string& name);
std::string programFile(const std::string& name);
///@}
