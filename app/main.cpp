#include "app/RunGame.h"

int main() {
    return runGame();
}
