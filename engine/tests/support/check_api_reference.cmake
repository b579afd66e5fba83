# The engine's API reference, checked two ways (engine/tests/CMakeLists.txt):
#   PART=warnings: doxygen makes the reference from the installed headers into a folder of the
#     check's own with every warning on; any warning (a public declaration undocumented or
#     wrongly documented) fails, each named. Every header must have its own page: doxygen
#     neither shows nor warns about the free functions of a header without a file comment.
#   PART=install: the engine's install puts the reference, a page for each header and a main
#     page that names the guide, under share/doc/tarnivel-engine/html.
#   cmake -DPART=... -DDOXYGEN=PROGRAM -DDOXYFILE=FILE -DBUILD=BUILD_DIR -DOUTPUT=FOLDER
#         -DHEADERS=path;... -P check_api_reference.cmake
if(NOT DOXYGEN)
    message(FATAL_ERROR "doxygen was not found when this build was configured: "
                        "tools/deps.sh test installs it")
endif()
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})

# Doxygen's page of a header: "render/GHandler.h" is GHandler_8h.html.
function(check_header_pages html)
    set(missing "")
    foreach(header IN LISTS HEADERS)
        if(header STREQUAL "")
            continue()
        endif()
        get_filename_component(name ${header} NAME)
        string(REPLACE "_" "__" page "${name}")
        string(REPLACE "." "_8" page "${page}")
        if(NOT EXISTS ${html}/${page}.html)
            list(APPEND missing ${header})
        endif()
    endforeach()
    if(missing)
        list(JOIN missing "\n  " missing)
        message(FATAL_ERROR "no page in ${html} for these headers (a header begins with a "
                            "\"/// \\file\" comment that says what it holds):\n  ${missing}")
    endif()
endfunction()

if(PART STREQUAL "warnings")
    file(WRITE ${OUTPUT}/Doxyfile "@INCLUDE = \"${DOXYFILE}\"\n"
                                  "OUTPUT_DIRECTORY = \"${OUTPUT}\"\n"
                                  "WARN_AS_ERROR = FAIL_ON_WARNINGS\n")
    execute_process(COMMAND ${DOXYGEN} ${OUTPUT}/Doxyfile RESULT_VARIABLE status
                    OUTPUT_VARIABLE out ERROR_VARIABLE errors)
    if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
        message(FATAL_ERROR "doxygen's warnings on the engine's headers (status ${status}):\n"
                            "${errors}${out}")
    endif()
    check_header_pages(${OUTPUT}/html)
elseif(PART STREQUAL "install")
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --component engine
                            --prefix ${OUTPUT}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the engine's install failed:\n${out}")
    endif()
    set(html ${OUTPUT}/share/doc/tarnivel-engine/html)
    if(NOT EXISTS ${html}/index.html)
        message(FATAL_ERROR "the engine's install left out the API reference:\n${out}")
    endif()
    file(READ ${html}/index.html main)
    if(NOT main MATCHES "docs/ENGINE.md")
        message(FATAL_ERROR "the reference's main page does not name the guide docs/ENGINE.md")
    endif()
    check_header_pages(${html})
else()
    message(FATAL_ERROR "PART must be warnings or install, not \"${PART}\"")
endif()
