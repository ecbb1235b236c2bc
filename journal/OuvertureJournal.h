#pragma once
// How journal/ opens and measures a journal file; shared by the reader and the writers,
// not meant for the rest of the program.

#include "journal/EInOutError.h"
#include "journal/Poignee.h"

#include <string>
#include <utility>

#include <windows.h>

// Raises the error of the last failed system call.
[[noreturn]] void EchecSysteme();

// Refuses, with code 3, a path that Windows would shorten (too long, or an embedded NUL).
void VerifierChemin(const std::string& chemin);

// Opens for reading and writing, others sharing both; a read-only journal is refused, and on a
// removable disk a link (CodeHorsDuDisque).
Poignee Ouvrir(const std::string& chemin, DWORD creation, DWORD accesEnPlus = 0);

// Opens an existing journal for reading alone, others sharing reading and writing: a journal
// on a write-protected disk, or marked read-only, can be looked at.
Poignee OuvrirLecture(const std::string& chemin);

// The file's length in bytes now.
long long Taille(HANDLE h);

// Cuts the journal back to fin, where a record that did not land whole began.
void Recouper(HANDLE h, const LARGE_INTEGER& fin) noexcept;

// The name of the nth temporary file of a rewrite of the journal named nom; empty past the last.
std::string NomTemporaire(const std::string& nom, unsigned n);
