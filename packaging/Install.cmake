# Installing the game: on Windows, Windows.cmake; on Linux, the program, the data folder it
# reads (the run folder's files: the engine's shaders and font, the game's pictures), a launcher
# that starts it there, a desktop entry with its icon, the manual page, the player's guide, the
# licence and the notices. CPack packs the same files as a .tar.gz and a .deb:
#     cmake --install BUILD --prefix PREFIX  /  (cd BUILD && cpack)
include(${CMAKE_CURRENT_LIST_DIR}/Release.cmake)
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/Windows.cmake)
else()
    include(GNUInstallDirs)

    set(TARNIVEL_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tarnivel)
    set(TARNIVEL_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tarnivel)
    set(TARNIVEL_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tarnivel)

    # The launcher finds the program and the data folder from its own place, so the installed
    # tree can be moved (an unpacked .tar.gz, or a prefix given to cmake --install).
    function(tarnivel_launcher_path variable dir)
        if(IS_ABSOLUTE "${dir}")
            set(${variable} "${dir}" PARENT_SCOPE)
        elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
            set(${variable} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
        else()
            file(RELATIVE_PATH relative /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${dir})
            set(${variable} "$here/${relative}" PARENT_SCOPE)
        endif()
    endfunction()
    tarnivel_launcher_path(TARNIVEL_LAUNCH_DATA ${TARNIVEL_INSTALL_DATA_DIR})
    tarnivel_launcher_path(TARNIVEL_LAUNCH_PROGRAM ${TARNIVEL_INSTALL_PROGRAM_DIR}/tarnivel)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/tarnivel.in ${CMAKE_BINARY_DIR}/packaging/tarnivel
                   @ONLY)
    set(TARNIVEL_CONTACT "Tarnivel developers <tarnivel@tarnivel.invalid>")
    include(${CMAKE_CURRENT_LIST_DIR}/Documents.cmake)

    install(TARGETS tarnivel RUNTIME DESTINATION ${TARNIVEL_INSTALL_PROGRAM_DIR})
    install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/tarnivel DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${TARNIVEL_RUN_FILES} DESTINATION ${TARNIVEL_INSTALL_DATA_DIR})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/tarnivel.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 32 48 64 128 256)
        install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/tarnivel-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME tarnivel.png)
    endforeach()
    install(FILES ${CMAKE_SOURCE_DIR}/docs/HOW-TO-PLAY.md DESTINATION ${TARNIVEL_INSTALL_DOC_DIR})
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/play DESTINATION ${TARNIVEL_INSTALL_DOC_DIR})
    install(FILES ${TARNIVEL_COPYRIGHT_FILE} ${TARNIVEL_NOTICES_FILE} ${TARNIVEL_CHANGELOG}
            DESTINATION ${TARNIVEL_INSTALL_DOC_DIR})
    install(FILES ${TARNIVEL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

    set(CPACK_PACKAGE_NAME tarnivel)
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_VENDOR "Tarnivel")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small desktop game about raising a pet creature")
    set(CPACK_PACKAGE_FILE_NAME tarnivel-${CPACK_PACKAGE_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
    set(CPACK_GENERATOR TGZ DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # Under the reserved .invalid domain: no one reads this address.
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARNIVEL_CONTACT}")
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    # Lines of the long description, as dpkg wants them: none over 80 characters.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Feed the pet, put it to bed, clean up after it, let it fight for coins and\nbuy its food in the shop, with the two arrow keys.")
    # The packages of the libraries the program links (SFML, GLEW, GL, GLU, X11, the C++
    # library) are found by dpkg-shlibdeps.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_STRIP_FILES ON)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake.in
                   ${CMAKE_BINARY_DIR}/packaging/CPackOptions.cmake @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/CPackOptions.cmake)
    include(CPack)
endif()

# The end-to-end test of the installed game (game/tests/e2e/InstallTest.cpp) installs this build into
# a temporary prefix; the test "package" makes both packages and looks into them.
if(NOT WIN32 AND TARNIVEL_TESTS)
    if(TARGET tarnivel-test-e2e)
        target_compile_definitions(tarnivel-test-e2e PRIVATE TARNIVEL_CMAKE_COMMAND="${CMAKE_COMMAND}")
    endif()
    find_program(TARNIVEL_DPKG_DEB dpkg-deb)
    find_program(TARNIVEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(TARNIVEL_DPKG_DEB AND TARNIVEL_DPKG_SHLIBDEPS)
        add_test(NAME package COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-package.sh
                                      ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}
                                      ${CMAKE_COMMAND} ${TARNIVEL_HARDENED})
        set_tests_properties(package PROPERTIES TIMEOUT 900)
    endif()
endif()
