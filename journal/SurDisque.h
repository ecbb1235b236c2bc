#pragma once
// On a removable disk nothing is followed elsewhere: a disk from outside may carry a link
// (symbolic link, junction, mount point) where a journal or a fax is expected, and reading or
// writing through it would touch a file of the PC. Such a file is refused; elsewhere (the fax
// program's folder, wherever it lies) files are opened as they are.

#include <string>

#include <windows.h>

// The flags to add to CreateFileA for this path: on a removable disk, the link itself is
// opened, never what it points to.
DWORD SansSuivreLiens(const std::string& chemin);

// True when the open file is on a removable disk yet is a link or lies on another volume
// than the disk of its path.
bool HorsDuDisque(HANDLE h, const std::string& chemin);
