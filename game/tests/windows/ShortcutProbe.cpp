// Reads a shortcut (.lnk) as Explorer does, through the shell's own interface, and prints what
// starting it would start: "target: PATH", "folder: PATH" (the folder it starts in) and
// "icon: PATH,INDEX".
// Usage: tarnivel-shortcut-probe SHORTCUT
#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnivel-shortcut-probe SHORTCUT\n");
        return 2;
    }
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    const std::string name = argv[1];
    std::wstring wide(name.begin(), name.end());
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) ||
        FAILED(file->Load(wide.c_str(), STGM_READ))) {
        std::fprintf(stderr, "cannot read the shortcut %s\n", argv[1]);
        return 1;
    }
    char target[MAX_PATH] = {}, folder[MAX_PATH] = {}, icon[MAX_PATH] = {};
    int iconIndex = 0;
    link->GetPath(target, MAX_PATH, nullptr, 0);
    link->GetWorkingDirectory(folder, MAX_PATH);
    link->GetIconLocation(icon, MAX_PATH, &iconIndex);
    std::printf("target: %s\nfolder: %s\nicon: %s,%d\n", target, folder, icon, iconIndex);
    file->Release();
    link->Release();
    CoUninitialize();
    return 0;
}
