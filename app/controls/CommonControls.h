#pragma once
// Common Controls, bound at run time rather than named in the import table: the loader would
// map them, and whatever they load in turn, before WinMain could restrict the DLL search. Asked
// for after RestrictDllSearch, version 6 comes from the side-by-side store that the manifest
// names (the system folder's older copy where the manifest is not honoured), and what it loads
// is looked for in the system folder only.

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

// Registers the window classes of the common controls (ICC_ flags). False when comctl32 or the
// function could not be had.
bool InitCommonControlsAtRunTime(DWORD classes);

// SetWindowSubclass, RemoveWindowSubclass and DefSubclassProc of the comctl32 bound above.
bool Subclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
bool RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT DefaultSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The comctl32 module bound, loaded at the first call; null when it could not be.
HMODULE CommonControlsModule();
