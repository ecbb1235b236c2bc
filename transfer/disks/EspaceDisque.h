#pragma once
// What measures a drive's free space for EspaceLibre (GetDiskFreeSpaceExA); tests put a small
// floppy in its place. Apart from Espace.h, which then builds without windows.h.

#include <windows.h>

extern BOOL(WINAPI* EspaceDisque)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
// And its allocation unit for MesurerPlace (GetDiskFreeSpaceA: sectors per unit, bytes per sector).
extern BOOL(WINAPI* GeometrieDisque)(LPCSTR, LPDWORD, LPDWORD, LPDWORD, LPDWORD);
