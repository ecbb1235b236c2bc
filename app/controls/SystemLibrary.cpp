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
    const auto defaut =
        reinterpret_cast<FixerDefaut>(reinterpret_cast<void*>(GetProcAddress(noyau, "SetDefaultDllDirectories")));
    if (defaut && defaut(RechercheSysteme32))
        return;
    // Windows XP, and Vista or 7 without update KB2533623: the program's folder stays first in
    // the search. The DLLs that comctl32, the shell and COM load by name later, and that are not
    // known DLLs everywhere, are loaded now from the system folder: a later load by name finds
    // them among the modules already loaded, before any folder is searched.
    for (const char* nom : {"uxtheme.dll", "userenv.dll", "setupapi.dll", "apphelp.dll", "version.dll", "clbcatq.dll",
                            "propsys.dll", "dwmapi.dll", "cryptbase.dll"})
        LoadSystemLibrary(nom); // those a Windows lacks stay unloaded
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
