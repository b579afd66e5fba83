# Makes a folder of the build hold exactly the files given, each with its source's bytes: a file
# that is missing, emptied or changed there is copied again, and whatever else the folder holds
# goes (the folder is the build's own, and a file that left the list must not linger).
# Usage: cmake -DFOLDER=DIR -P SyncFolder.cmake FILE...
if(NOT FOLDER)
    message(FATAL_ERROR "usage: cmake -DFOLDER=DIR -P SyncFolder.cmake FILE...")
endif()

# The files are the arguments after the script's name.
set(files "")
set(after_script OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_script)
        list(APPEND files "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "-P")
        # the next argument is this script
        math(EXPR script_index "${i} + 1")
    elseif(DEFINED script_index AND i EQUAL script_index)
        set(after_script ON)
    endif()
endforeach()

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
    file(COPY_FILE "${source}" "${target}" ONLY_IF_DIFFERENT)
endforeach()

file(GLOB present LIST_DIRECTORIES true RELATIVE "${FOLDER}" "${FOLDER}/*" "${FOLDER}/.*")
foreach(name ${present})
    list(FIND wanted "${name}" index)
    if(index EQUAL -1 AND NOT name STREQUAL "." AND NOT name STREQUAL "..")
        file(REMOVE_RECURSE "${FOLDER}/${name}")
    endif()
endforeach()
