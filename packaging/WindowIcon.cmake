# The game's window icon: the 64-pixel desktop icon of packaging/icons (the same pictures the
# packages install and the Windows program's icon is made of), carried inside the program as
# PNG bytes (gameIcon in app/GameIcon.h).
set(tarnivel_window_icon ${CMAKE_CURRENT_LIST_DIR}/icons/tarnivel-64.png)
set(tarnivel_window_icon_source ${CMAKE_BINARY_DIR}/packaging/GameIcon.cpp)
add_custom_command(OUTPUT ${tarnivel_window_icon_source}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${tarnivel_window_icon}
            -DOUTPUT=${tarnivel_window_icon_source} -DNAME=gameIcon
            -P ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
    DEPENDS ${tarnivel_window_icon} ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
    COMMENT "Putting the window's icon into the game")
target_sources(tarnivel_game PRIVATE ${tarnivel_window_icon_source})
