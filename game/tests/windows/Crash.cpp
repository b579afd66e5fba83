// Writes one line, then crashes with an access violation: the Wine prefix of the tests must let
// a crash end the program rather than show a dialog that waits for a click.
#include <cstdio>

int main() {
    std::printf("crashing\n");
    std::fflush(stdout);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
