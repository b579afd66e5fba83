# Run by CPack in the .deb's staging folder before it packs it (see CPackOptions.cmake.in): the
# launcher moves from usr/bin to usr/games, where Debian keeps games.
set(staging "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${staging}/bin/tarnivel")
    message(FATAL_ERROR "no launcher at ${staging}/bin/tarnivel")
endif()
file(MAKE_DIRECTORY "${staging}/games")
file(RENAME "${staging}/bin/tarnivel" "${staging}/games/tarnivel")
file(GLOB left "${staging}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${staging}/bin")
endif()
