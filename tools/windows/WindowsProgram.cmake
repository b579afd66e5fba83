# The game as a Windows program: a GUI one, which opens no console of its own (started from a
# console it writes its lines there, see app/main.cpp), with the pet's icon and version
# information in its resources. The icon is made here from the desktop icons in
# packaging/icons, the version is the project's.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set_target_properties(tarnivel PROPERTIES WIN32_EXECUTABLE TRUE)

set(tarnivel_icon_pictures "")
foreach(size 32 48 64 128 256)
    list(APPEND tarnivel_icon_pictures ${CMAKE_SOURCE_DIR}/packaging/icons/tarnivel-${size}.png)
endforeach()
set(tarnivel_icon ${CMAKE_BINARY_DIR}/tarnivel.ico)
add_custom_command(OUTPUT ${tarnivel_icon}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/windows/make_ico.py ${tarnivel_icon}
            ${tarnivel_icon_pictures}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/windows/make_ico.py ${tarnivel_icon_pictures}
    COMMENT "Making the program's icon")
configure_file(${CMAKE_SOURCE_DIR}/tools/windows/tarnivel.rc.in
               ${CMAKE_BINARY_DIR}/tarnivel.rc @ONLY)
target_sources(tarnivel PRIVATE ${CMAKE_BINARY_DIR}/tarnivel.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/tarnivel.rc PROPERTIES
    OBJECT_DEPENDS ${tarnivel_icon})

# Which libraries went into the program, for the test that each has its notice in the package.
target_link_options(tarnivel PRIVATE -Wl,-Map=${CMAKE_BINARY_DIR}/tarnivel.map)
