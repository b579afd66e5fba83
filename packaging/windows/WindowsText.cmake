# Writes a text file for Windows: the inputs one after the other, with a blank line between
# them and Windows line ends, for cmd and Notepad.
# Run as a script: cmake "-DINPUTS=A|B" -DOUTPUT=FILE -P WindowsText.cmake
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(text "")
foreach(input IN LISTS INPUTS)
    file(READ "${input}" part)
    if(text)
        string(APPEND text "\n")
    endif()
    string(APPEND text "${part}")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
