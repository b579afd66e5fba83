// Stands for the key state in the clipboard driver: no key is held.
#pragma once

inline bool isKeyHeld(int key) {
    (void)key;
    return false;
}
