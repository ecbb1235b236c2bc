#pragma once
// Windows' own "no disk in the drive" and "cannot read" boxes never come up: Tramel tells
// every failure of a disk in its own words, and such a box on the worker, which owns no
// window, would hold the transfer (and the band's "Arrêter") until someone found it.
//
// Both are set, not one: the process's mode at start covers every Windows from XP on and
// every thread (the window's own thread measures the floppy and lists its journal too);
// the worker's own thread mode, where Windows has one (7 on), holds even if a component
// loaded later (a shell extension opening a fax) resets the process's mode.

#include <windows.h>

using FonctionModeFil = BOOL(WINAPI*)(DWORD mode, LPDWORD ancien);

// Once, first thing in the program.
void TaireBoitesSystemeProcessus();
// On the worker, before it touches a disk.
void TaireBoitesSystemeFil();
// The same with the thread function given (null: a Windows that has none, as before 7).
void TaireBoitesSystemeFil(FonctionModeFil modeFil);
// SetThreadErrorMode where Windows has it, else null.
FonctionModeFil FonctionModeFilSysteme();
