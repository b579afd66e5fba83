# The release the build makes, from NEWS.md, whose newest section must be the project's version:
# TARNIVEL_RELEASE_EPOCH, its day in seconds, which the packages give their files
# (CPackOptions.cmake) so that two builds of one source make the same packages.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/news.py ${CMAKE_SOURCE_DIR}/NEWS.md
            epoch ${PROJECT_VERSION}
    OUTPUT_VARIABLE TARNIVEL_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE news_status)
if(NOT news_status EQUAL 0 OR NOT TARNIVEL_RELEASE_EPOCH)
    message(FATAL_ERROR "NEWS.md must open with the section of version ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/NEWS.md
             ${CMAKE_CURRENT_LIST_DIR}/news.py)
