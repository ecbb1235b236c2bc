#pragma once
// One fax's file copied to a new name and read back: the copy ends either equal to its
// original byte for byte and flushed to the medium, or removed.

#include "journal/Identite.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <windows.h>

enum class IssueCopie {
    Verifiee,   // on the medium, read back equal to the original
    NomPris,    // a file or folder of that name was there first; nothing written
    Arretee,    // a stop was asked during the copy; the partial copy removed
    Echec,      // a call failed (code); the partial copy removed
    Differente, // read back unlike the original; removed
    Illisible,  // could not be read back (code); removed
};

struct ResultatCopie {
    ResultatCopie(IssueCopie i, DWORD c = 0) : issue(i), code(c) {}
    IssueCopie issue;
    DWORD code = 0;
    // Of a verified copy: the original as it was opened and the copy as it was read back, so that
    // either is deleted later only while its path still names it.
    std::optional<FichierVu> original, copie;
};

// Copies depart to arrivee, which must not exist yet. avance hears the bytes of this file
// copied so far, during the copy, and answers false to stop it. With sha256, a verified copy
// also gives the SHA-256 of its content, hashed from the bytes the comparison reads anyway.
ResultatCopie CopierVerifier(const std::string& depart, const std::string& arrivee,
                             const std::function<bool(unsigned long long)>& avance, std::string* sha256 = nullptr);

// Reads up to taille bytes, fewer only at the end of the file.
bool LireTout(HANDLE h, char* octets, DWORD taille, DWORD& lus);

// Tests set it to damage what is read back of a copy (each block, before the comparison).
extern void (*AlterationRelecture)(char* octets, std::size_t taille);
// What the copy's blocks are written with (WriteFile); tests play a disk that fills up.
extern BOOL(WINAPI* EcritureCopie)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
