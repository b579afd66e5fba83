# What a program on the Tarnivel engine needs for Windows, the same for the game's own Windows
# build and for a game built on the engine's package for Windows (whose TarnivelConfig.cmake
# includes this file from beside itself).
#
# tarnivel_windows_libraries(): before SFML and GLEW are looked for, asks for the static
# libraries that the Windows build links (and the package carries).
# tarnivel_windows_opengl(): after SFML is found, names Windows' GL library as mingw-w64 spells
# its file.
#
# tarnivel_windows_program(TARGET ICON picture... VERSION version [NAME name]
#                          [DESCRIPTION text] [COMPANY text] [COPYRIGHT text]
#                          [ENGINE_DATA folder])
# Makes TARGET a program for the Windows desktop: a GUI program, which opens no console window
# of its own; ICON, one .ico file or PNG pictures of the sizes it should hold (at most 256
# pixels; Python 3 packs them into one), in its resources, shown by Explorer, the taskbar and
# its window; VERSION (1 to 4 numbers) and the texts in the version information that the
# file's properties show (NAME defaults to TARGET). The icon and the resource script are
# written to the top of the build folder as TARGET.ico and TARGET.rc. ENGINE_DATA: after each
# build the engine's shaders and font (the package's Tarnivel_DATA_DIR) are copied into that
# folder beside the program.

set(TARNIVEL_WINDOWS_FILES ${CMAKE_CURRENT_LIST_DIR})
# Resource scripts (the icon and the version information); a language is enabled at file scope.
enable_language(RC)

macro(tarnivel_windows_libraries)
    set(SFML_STATIC_LIBRARIES TRUE)
    set(GLEW_USE_STATIC_LIBS TRUE)
endmacro()

macro(tarnivel_windows_opengl)
    # SFML's package names it "OpenGL32"; mingw's file is libopengl32.a, and a Linux file
    # system tells the two apart.
    get_target_property(tarnivel_sfml_gl OpenGL INTERFACE_LINK_LIBRARIES)
    list(TRANSFORM tarnivel_sfml_gl REPLACE "^OpenGL32$" "opengl32")
    set_target_properties(OpenGL PROPERTIES INTERFACE_LINK_LIBRARIES "${tarnivel_sfml_gl}")
    unset(tarnivel_sfml_gl)
endmacro()

# A text as a string of a resource script, quotes doubled.
function(tarnivel_rc_string variable text)
    string(REPLACE "\"" "\"\"" text "${text}")
    set(${variable} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Appends the version information's line for key to the variable named, unless value is empty.
function(tarnivel_rc_value variable key value)
    if(NOT value STREQUAL "")
        tarnivel_rc_string(value "${value}")
        set(${variable} "${${variable}}            VALUE \"${key}\", ${value}\n" PARENT_SCOPE)
    endif()
endfunction()

function(tarnivel_windows_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg ""
                          "VERSION;NAME;DESCRIPTION;COMPANY;COPYRIGHT;ENGINE_DATA" "ICON")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tarnivel_windows_program: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT TARGET ${target})
        message(FATAL_ERROR "tarnivel_windows_program: ${target} is not a target")
    endif()
    if(NOT arg_ICON OR NOT arg_VERSION)
        message(FATAL_ERROR "tarnivel_windows_program(${target}) needs ICON and VERSION")
    endif()
    if(NOT arg_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
        message(FATAL_ERROR "tarnivel_windows_program(${target}): the VERSION ${arg_VERSION} "
                            "is not 1 to 4 numbers with dots between")
    endif()
    if(NOT arg_NAME)
        set(arg_NAME ${target})
    endif()

    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)

    # The icon: the one given, or one made of the pictures.
    list(GET arg_ICON 0 first)
    list(LENGTH arg_ICON pictures)
    if(pictures EQUAL 1 AND first MATCHES "\\.[iI][cC][oO]$")
        get_filename_component(icon ${first} ABSOLUTE)
    else()
        find_package(Python3 REQUIRED COMPONENTS Interpreter)
        set(icon ${CMAKE_BINARY_DIR}/${target}.ico)
        list(TRANSFORM arg_ICON PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
        add_custom_command(OUTPUT ${icon}
            COMMAND ${Python3_EXECUTABLE} ${TARNIVEL_WINDOWS_FILES}/make_ico.py ${icon} ${arg_ICON}
            DEPENDS ${TARNIVEL_WINDOWS_FILES}/make_ico.py ${arg_ICON}
            COMMENT "Making the icon of ${target}")
    endif()

    # The version as the four numbers of the binary version information.
    string(REPLACE "." ";" numbers ${arg_VERSION})
    list(LENGTH numbers count)
    while(count LESS 4)
        list(APPEND numbers 0)
        math(EXPR count "${count} + 1")
    endwhile()
    string(REPLACE ";" "," version_numbers "${numbers}")

    get_target_property(file_name ${target} OUTPUT_NAME)
    if(NOT file_name)
        set(file_name ${target})
    endif()
    # The texts, in the order of the version information's keys; one not given is left out.
    set(texts "")
    tarnivel_rc_value(texts CompanyName "${arg_COMPANY}")
    tarnivel_rc_value(texts FileDescription "${arg_DESCRIPTION}")
    tarnivel_rc_value(texts FileVersion "${arg_VERSION}")
    tarnivel_rc_value(texts InternalName "${file_name}")
    tarnivel_rc_value(texts LegalCopyright "${arg_COPYRIGHT}")
    tarnivel_rc_value(texts OriginalFilename "${file_name}.exe")
    tarnivel_rc_value(texts ProductName "${arg_NAME}")
    tarnivel_rc_value(texts ProductVersion "${arg_VERSION}")
    tarnivel_rc_string(icon_path "${icon}")
    set(script ${CMAKE_BINARY_DIR}/${target}.rc)
    configure_file(${TARNIVEL_WINDOWS_FILES}/TarnivelProgram.rc.in ${script} @ONLY)
    target_sources(${target} PRIVATE ${script})
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${icon})

    if(arg_ENGINE_DATA)
        if(NOT Tarnivel_DATA_DIR)
            message(FATAL_ERROR "tarnivel_windows_program(${target} ENGINE_DATA ...): no "
                                "Tarnivel_DATA_DIR; find_package(Tarnivel) gives it")
        endif()
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${Tarnivel_DATA_DIR}
                    $<TARGET_FILE_DIR:${target}>/${arg_ENGINE_DATA})
    endif()
endfunction()
