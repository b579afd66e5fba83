# The documents the Linux packages carry beside the game: the licence as a machine-readable
# Debian copyright file (made from LICENSE), the notices of the code that other libraries' headers
# put into the program (packaging/notices.sh), the manual page tarnivel(6) and a changelog in
# Debian's format made from NEWS.md, both compressed as Debian's tools expect. Included by
# Install.cmake, which installs them.
set(TARNIVEL_COPYRIGHT_FILE ${CMAKE_BINARY_DIR}/packaging/copyright)
set(TARNIVEL_NOTICES_FILE ${CMAKE_BINARY_DIR}/packaging/THIRD-PARTY-NOTICES.txt)
set(TARNIVEL_MAN_PAGE ${CMAKE_BINARY_DIR}/packaging/tarnivel.6.gz)
set(TARNIVEL_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

# copyright: the licence's permission and warranty text, from LICENSE's first paragraph that
# starts with "Permission", as the indented body of a licence paragraph
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" start)
if(start LESS 0)
    message(FATAL_ERROR "LICENSE has no permission text")
endif()
string(SUBSTRING "${licence}" ${start} -1 licence_body)
string(STRIP "${licence_body}" licence_body)
string(REGEX REPLACE "\n\n" "\n.\n" licence_body "${licence_body}")
string(REGEX REPLACE "\n" "\n " licence_body "${licence_body}")
file(WRITE ${TARNIVEL_COPYRIGHT_FILE}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tarnivel
Upstream-Contact: ${TARNIVEL_CONTACT}

Files: *
Copyright: 2026 the Tarnivel developers
License: Expat
Comment: The program also holds code from the headers of glm and SFML; their notices are in
 THIRD-PARTY-NOTICES.txt beside this file.

License: Expat
 ${licence_body}
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)

add_custom_command(
    OUTPUT ${TARNIVEL_NOTICES_FILE}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/notices.sh ${TARNIVEL_NOTICES_FILE} ${PROJECT_VERSION}
            "glm, a library of headers only:/usr/include/glm/glm.hpp"
            "SFML, the inline parts of its headers:/usr/include/SFML/System/Vector2.hpp"
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/notices.sh /usr/include/glm/glm.hpp
            /usr/include/SFML/System/Vector2.hpp
    COMMENT "Writing THIRD-PARTY-NOTICES.txt")

configure_file(${CMAKE_CURRENT_LIST_DIR}/tarnivel.6 ${CMAKE_BINARY_DIR}/packaging/tarnivel.6 @ONLY)
find_program(TARNIVEL_GZIP gzip REQUIRED)
add_custom_command(
    OUTPUT ${TARNIVEL_MAN_PAGE}
    COMMAND ${TARNIVEL_GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/tarnivel.6 > ${TARNIVEL_MAN_PAGE}
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/tarnivel.6
    COMMENT "Compressing the manual page tarnivel(6)")

# The changelog, in Debian's format, from NEWS.md: every version with what changed, dated by its
# release.
execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/news.py ${CMAKE_SOURCE_DIR}/NEWS.md
            debian-changelog ${PROJECT_VERSION} ${TARNIVEL_CONTACT}
            ${CMAKE_BINARY_DIR}/packaging/changelog
    RESULT_VARIABLE news_status)
if(NOT news_status EQUAL 0)
    message(FATAL_ERROR "the changelog cannot be made from NEWS.md")
endif()
execute_process(COMMAND ${TARNIVEL_GZIP} -9n
                INPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog
                OUTPUT_FILE ${TARNIVEL_CHANGELOG} RESULT_VARIABLE gzip_status)
if(NOT gzip_status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress the changelog")
endif()

add_custom_target(tarnivel-documents ALL DEPENDS ${TARNIVEL_NOTICES_FILE} ${TARNIVEL_MAN_PAGE})
