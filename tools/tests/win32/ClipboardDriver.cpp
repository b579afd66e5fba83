// Runs the clipboard's Windows code against a clipboard of its own: one that takes the text,
// then one that refuses it. It writes what setText returned and what became of the memory.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "gui/SClipboard.h"

namespace {
bool refuses = false;
int allocations = 0;
int frees = 0;
void* held = nullptr; // the text the clipboard took
} // namespace

BOOL OpenClipboard(HWND owner) {
    (void)owner;
    return 1;
}
BOOL CloseClipboard() {
    return 1;
}
BOOL EmptyClipboard() {
    std::free(held);
    held = nullptr;
    return 1;
}
BOOL IsClipboardFormatAvailable(UINT format) {
    return format == CF_TEXT && held;
}
HANDLE GetClipboardData(UINT format) {
    return format == CF_TEXT ? held : nullptr;
}
HANDLE SetClipboardData(UINT format, HANDLE memory) {
    if (refuses || format != CF_TEXT)
        return nullptr;
    held = memory;
    return memory;
}
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
    (void)flags;
    ++allocations;
    return std::malloc(bytes);
}
HGLOBAL GlobalFree(HGLOBAL memory) {
    ++frees;
    std::free(memory);
    return nullptr;
}
void* GlobalLock(HGLOBAL memory) {
    return memory;
}
BOOL GlobalUnlock(HGLOBAL memory) {
    (void)memory;
    return 1;
}
std::size_t GlobalSize(HGLOBAL memory) {
    (void)memory;
    return 64;
}

int main() {
    const bool taken = theClipboard.setText("taken");
    std::cout << "returned " << taken << ", holds " << theClipboard.getText() << std::endl;
    refuses = true;
    const bool refused = theClipboard.setText("refused");
    std::cout << "returned " << refused << ", allocations " << allocations << ", frees " << frees
              << std::endl;
    EmptyClipboard();
    return 0;
}
