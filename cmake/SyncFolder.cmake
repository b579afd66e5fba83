# Makes a folder of the build hold exactly the files given, each with its source's bytes: a file
# that is missing, emptied or changed there is copied again, and whatever else the folder holds
# goes (the folder is the build's own, and a file that left the list must not linger).
# Usage: cmake -DFOLDER=DIR "-DFILES=FILE|FILE|..." -P SyncFolder.cmake
if(NOT FOLDER)
    message(FATAL_ERROR "usage: cmake -DFOLDER=DIR \"-DFILES=FILE|FILE|...\" -P SyncFolder.cmake")
endif()
string(REPLACE "|" ";" files "${FILES}")

file(MAKE_DIRECTORY "${FOLDER}")
set(wanted "")
foreach(source ${files})
    get_filename_component(name "${source}" NAME)
    list(APPEND wanted "${name}")
    set(target "${FOLDER}/${name}")
    if(IS_DIRECTORY "${target}")
        file(REMOVE_RECURSE "${target}")
    endif()
    # Compared by content: a file the engine created empty is as new as its source.
    configure_file("${source}" "${target}" COPYONLY)
endforeach()

file(GLOB present LIST_DIRECTORIES true RELATIVE "${FOLDER}" "${FOLDER}/*" "${FOLDER}/.*")
foreach(name ${present})
    list(FIND wanted "${name}" index)
    if(index EQUAL -1 AND NOT name STREQUAL "." AND NOT name STREQUAL "..")
        file(REMOVE_RECURSE "${FOLDER}/${name}")
    endif()
endforeach()
