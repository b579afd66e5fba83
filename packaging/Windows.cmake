# The Windows packages, made by CPack from the Windows build (tools/build-windows.sh): an
# installer (NSIS) and a zip with the same files. In them, below the installation folder or
# the zip's tarnivel/ folder:
#   data/                 the data folder, with tarnivel.exe in it: started there, it finds its
#                         files (a double-click on it, the Start-menu shortcut and Tarnivel.bat
#                         all start it there)
#   Tarnivel.bat          starts the game in data/ from anywhere
#   README.txt            how to start it, what it writes, and what is new (from NEWS.md)
#   HOW-TO-PLAY.html      the player's guide, with its pictures in play/
#   LICENSE.txt, THIRD-PARTY-NOTICES.txt  our licence, and those of the libraries in the program
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(windows_texts ${CMAKE_BINARY_DIR}/packaging/windows)
set(windows_sources ${CMAKE_SOURCE_DIR}/tools/windows)
file(MAKE_DIRECTORY ${windows_texts})

add_custom_command(OUTPUT ${windows_texts}/whats-new.txt
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/news.py ${CMAKE_SOURCE_DIR}/NEWS.md
            text ${PROJECT_VERSION} ${windows_texts}/whats-new.txt
    DEPENDS ${CMAKE_SOURCE_DIR}/NEWS.md ${CMAKE_CURRENT_LIST_DIR}/news.py
    COMMENT "Writing what is new from NEWS.md")
set(windows_text_script ${CMAKE_CURRENT_LIST_DIR}/windows/WindowsText.cmake)
function(tarnivel_windows_text output)
    # A list cannot pass through the command line: "|" between the inputs.
    string(REPLACE ";" "|" inputs "${ARGN}")
    add_custom_command(OUTPUT ${windows_texts}/${output}
        COMMAND ${CMAKE_COMMAND} "-DINPUTS=${inputs}" -DOUTPUT=${windows_texts}/${output}
                -P ${windows_text_script}
        DEPENDS ${ARGN} ${windows_text_script}
        COMMENT "Writing ${output}" VERBATIM)
endfunction()
tarnivel_windows_text(README.txt ${windows_sources}/README-windows.txt
                      ${windows_texts}/whats-new.txt)
tarnivel_windows_text(Tarnivel.bat ${windows_sources}/Tarnivel.bat)
tarnivel_windows_text(LICENSE.txt ${CMAKE_SOURCE_DIR}/LICENSE)
# The licences of the libraries in the program, from the folder they were built into.
add_custom_command(OUTPUT ${windows_texts}/THIRD-PARTY-NOTICES.txt
    COMMAND ${Python3_EXECUTABLE} ${windows_sources}/notices.py ${TARNIVEL_WINDOWS_DEPS}
            ${windows_texts}/THIRD-PARTY-NOTICES.txt
    DEPENDS ${windows_sources}/notices.py
    COMMENT "Writing THIRD-PARTY-NOTICES.txt")
# The player's guide as a web page: Windows shows Markdown as raw text. (Debian's Python, which
# has the Markdown module of python3-markdown.)
add_custom_command(OUTPUT ${windows_texts}/HOW-TO-PLAY.html
    COMMAND /usr/bin/python3 ${windows_sources}/guide.py ${CMAKE_SOURCE_DIR}/docs/HOW-TO-PLAY.md
            ${windows_texts}/HOW-TO-PLAY.html
    DEPENDS ${windows_sources}/guide.py ${CMAKE_SOURCE_DIR}/docs/HOW-TO-PLAY.md
    COMMENT "Writing HOW-TO-PLAY.html")
set(windows_documents README.txt Tarnivel.bat LICENSE.txt THIRD-PARTY-NOTICES.txt
    HOW-TO-PLAY.html)
list(TRANSFORM windows_documents PREPEND ${windows_texts}/)
add_custom_target(tarnivel-windows-documents ALL DEPENDS ${windows_documents})

install(TARGETS tarnivel RUNTIME DESTINATION data)
install(FILES ${TARNIVEL_RUN_FILES} DESTINATION data)
install(FILES ${windows_documents} DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/play DESTINATION .)

set(CPACK_PACKAGE_NAME Tarnivel)
set(CPACK_PACKAGE_VENDOR "the Tarnivel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small desktop game about raising a pet creature")
set(CPACK_PACKAGE_FILE_NAME tarnivel-${PROJECT_VERSION}-windows)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_STRIP_FILES ON)
# One set of files, in one folder.
set(CPACK_MONOLITHIC_INSTALL ON)
# The installer: our own script (packaging/windows/NSIS.template.in), for one user without
# administrator rights. What it needs beyond CPack's own variables:
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)
set(CPACK_TARNIVEL_ICON ${CMAKE_BINARY_DIR}/tarnivel.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/CPackOptions.cmake.in
               ${CMAKE_BINARY_DIR}/packaging/CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/CPackOptions.cmake)
include(CPack)

# The engine's package for Windows, tarnivel-engine-VERSION-windows.zip, made from the install
# component "engine" by a CPack configuration of its own (cpack --preset windows-engine, or
# cpack --config CPackEngineConfig.cmake in the build folder). Besides what the component holds
# on Linux (the headers, the static library, the CMake package Tarnivel and the engine's data),
# it carries what a game on it needs to be built for Windows, so that nothing but the unpacked
# package and its toolchain file need be named:
#   cmake/mingw-w64-x86_64.cmake   the toolchain file, which looks in the folders of
#                                  CMAKE_PREFIX_PATH (the package's own)
#   lib/cmake/Tarnivel/TarnivelWindows.cmake  the static libraries' settings and
#                                  tarnivel_windows_program(), with make_ico.py and the resource
#                                  script it writes
#   include/, lib/                 SFML with its codecs (FreeType, Ogg, Vorbis, FLAC) and the
#                                  import library of openal32.dll, GLEW and glm's headers
#   LICENSE.txt, THIRD-PARTY-NOTICES.txt  our licence and those of the libraries it carries
file(MAKE_DIRECTORY ${windows_texts}/engine)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake DESTINATION cmake
        COMPONENT engine EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/TarnivelWindows.cmake
              ${CMAKE_SOURCE_DIR}/cmake/TarnivelProgram.rc.in ${CMAKE_SOURCE_DIR}/cmake/make_ico.py
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tarnivel COMPONENT engine EXCLUDE_FROM_ALL)
install(DIRECTORY ${TARNIVEL_WINDOWS_DEPS}/include/SFML ${TARNIVEL_WINDOWS_DEPS}/include/GL
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT engine EXCLUDE_FROM_ALL)
# The files of Debian's glm, not the link to them that the build made.
get_filename_component(glm_folder ${GLM_INCLUDE_DIR}/glm REALPATH)
install(DIRECTORY ${glm_folder}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/glm
        COMPONENT engine EXCLUDE_FROM_ALL)
install(DIRECTORY ${TARNIVEL_WINDOWS_DEPS}/lib/ DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT engine EXCLUDE_FROM_ALL
        FILES_MATCHING PATTERN "*.a" PATTERN "*.lib" PATTERN "*.cmake"
        PATTERN pkgconfig EXCLUDE PATTERN FLAC EXCLUDE PATTERN Ogg EXCLUDE
        PATTERN Vorbis EXCLUDE PATTERN freetype EXCLUDE)
add_custom_command(OUTPUT ${windows_texts}/engine/THIRD-PARTY-NOTICES.txt
    COMMAND ${Python3_EXECUTABLE} ${windows_sources}/notices.py --engine ${TARNIVEL_WINDOWS_DEPS}
            ${windows_texts}/engine/THIRD-PARTY-NOTICES.txt
    DEPENDS ${windows_sources}/notices.py
    COMMENT "Writing the engine package's THIRD-PARTY-NOTICES.txt")
add_custom_target(tarnivel-windows-engine-documents ALL
    DEPENDS ${windows_texts}/engine/THIRD-PARTY-NOTICES.txt)
install(FILES ${windows_texts}/LICENSE.txt ${windows_texts}/engine/THIRD-PARTY-NOTICES.txt
        DESTINATION . COMPONENT engine EXCLUDE_FROM_ALL)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/CPackEngineConfig.cmake.in
               ${CMAKE_BINARY_DIR}/CPackEngineConfig.cmake @ONLY)
