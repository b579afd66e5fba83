#pragma once

// The game's start-up: runProgram with the title screen first. Opens the window, loads the
// shaders and the font, shows the title screen and runs the main loop until the window is
// closed. Returns the process's exit status.
int runGame();
