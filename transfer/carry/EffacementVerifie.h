#pragma once
// A file deleted only while it is still the very file seen before: a disk may be swapped at any
// moment, and another floppy of the same fax program bears the same names. The file is opened,
// checked and deleted through one handle, never by its name.

#include "journal/Identite.h"

#include <string>

#include <windows.h>

enum class IssueEffacement {
    Effacee, // it is gone, or was already gone from a folder still there
    Autre,   // the path names another file (another disk in the drive): nothing done
    Restee,  // it could not be deleted, or nothing proves it went (a disk pulled)
};

// Deletes the file at chemin if it is the file vu.
IssueEffacement EffacerSiMeme(const std::string& chemin, const FichierVu& vu);

// Marks the file of an open handle (opened with DELETE access) to go when its last handle closes,
// through ntdll's NtSetInformationFile (the way XP has: no import newer than XP).
BOOL WINAPI EffacerParPoignee(HANDLE h);

// The deletion through the open handle, once the file is known to be the one seen; tests put a
// failing one in its place.
extern BOOL(WINAPI* EffacementSource)(HANDLE fichier);
// Called before each carried fax's source file is checked and deleted; tests swap the disk there.
extern void (*AvantEffacement)(const std::string& chemin);
