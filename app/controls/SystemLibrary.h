#pragma once
// DLLs that Windows does not always take from its own folder (OLEACC, UxTheme) are bound at
// run time, by the full path of the system's copy: a planted copy beside a portable Tramel, on
// a USB stick or in a downloads folder, is never loaded.

#include <windows.h>

// Takes the program's folder and the current folder out of the DLL search, before anything
// loads a DLL: SetDllDirectoryA("") and, where Windows has it, SetDefaultDllDirectories limited
// to the system folder (both looked up at run time). Where it has not, the DLLs that Windows'
// own DLLs load by name later are loaded at once from the system folder.
void RestrictDllSearch();

// The system folder's copy of a DLL ("oleacc.dll"), loaded once and kept; null when missing.
HMODULE LoadSystemLibrary(const char* name);

// A function of a system DLL, or null when the DLL or the function is missing.
template <class Function> Function SystemFunction(const char* dll, const char* name) {
    const HMODULE module = LoadSystemLibrary(dll);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
