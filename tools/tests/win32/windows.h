// A stand-in for the few Windows calls of the clipboard, so that its Windows code can be built
// and run on this system (ClipboardDriver.cpp defines them).
#pragma once

#include <cstddef>

typedef struct HWND__* HWND;
typedef void* HANDLE;
typedef void* HGLOBAL;
typedef int BOOL;
typedef unsigned UINT;

#define CF_TEXT 1
#define GMEM_MOVEABLE 2

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
HANDLE GetClipboardData(UINT format);
HANDLE SetClipboardData(UINT format, HANDLE memory);
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
HGLOBAL GlobalFree(HGLOBAL memory);
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
std::size_t GlobalSize(HGLOBAL memory);
