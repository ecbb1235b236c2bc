#pragma once
// Our own commands at the end of a window's system menu, set apart from Windows' by one
// separator whichever of them is added first.

#include <windows.h>

// Appends the item unless the menu holds it already; a separator goes before it unless the
// menu ends with one or with an item of ours (a command below Windows' own, 0xF000 and up).
void AppendToSystemMenu(HMENU menu, UINT id, const char* caption);
