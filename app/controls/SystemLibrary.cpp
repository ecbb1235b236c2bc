#include "app/controls/SystemLibrary.h"

#include <string>

namespace {

// LOAD_LIBRARY_SEARCH_SYSTEM32, from the headers of Windows 8.
constexpr DWORD RechercheSysteme32 = 0x00000800;

} // namespace

void RestrictDllSearch() {
    const HMODULE noyau = GetModuleHandleA("kernel32.dll");
    if (!noyau)
        return;
    using FixerDossier = BOOL(WINAPI*)(LPCSTR);
    if (const auto fixer =
            reinterpret_cast<FixerDossier>(reinterpret_cast<void*>(GetProcAddress(noyau, "SetDllDirectoryA"))))
        fixer(""); // "" takes the current folder out; the program's stays unless the next call does
    using FixerDefaut = BOOL(WINAPI*)(DWORD);
    if (const auto defaut =
            reinterpret_cast<FixerDefaut>(reinterpret_cast<void*>(GetProcAddress(noyau, "SetDefaultDllDirectories"))))
        defaut(RechercheSysteme32);
}

HMODULE LoadSystemLibrary(const char* name) {
    char dossier[MAX_PATH] = "";
    const UINT n = GetSystemDirectoryA(dossier, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    const std::string chemin = std::string(dossier) + "\\" + name;
    // Already loaded: the same module, no new reference.
    if (const HMODULE charge = GetModuleHandleA(chemin.c_str()))
        return charge;
    return LoadLibraryExA(chemin.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
