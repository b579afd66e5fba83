# The game as a Windows program, made so by the function that the engine's Windows package
# offers every game (cmake/TarnivelWindows.cmake): a GUI program, which opens no console of its
# own (started from a console it writes its lines there, see app/main.cpp), with the pet's icon,
# made from the desktop icons in packaging/icons, and the project's version in its resources.
set(tarnivel_icon_pictures "")
foreach(size 32 48 64 128 256)
    list(APPEND tarnivel_icon_pictures ${CMAKE_SOURCE_DIR}/packaging/icons/tarnivel-${size}.png)
endforeach()
tarnivel_windows_program(tarnivel ICON ${tarnivel_icon_pictures} VERSION ${PROJECT_VERSION}
    NAME Tarnivel
    DESCRIPTION "Tarnivel, a game about raising a pet creature"
    COMPANY "the Tarnivel developers"
    COPYRIGHT "Copyright (c) 2026 the Tarnivel developers, MIT licence")

# Which libraries went into the program, for the test that each has its notice in the package.
target_link_options(tarnivel PRIVATE -Wl,-Map=${CMAKE_BINARY_DIR}/tarnivel.map)
