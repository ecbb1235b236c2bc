#pragma once
// Handing a file to the shell to open with the program Windows associates with its type,
// and what became of it.

#include <windows.h>

#include <string>

// What became of a file to open.
struct IssueOuverture {
    std::string message;       // what to tell the user; empty when the file went to its program
    std::string sansProgramme; // the file in full when no program opens its type
    std::string telvio{};      // the fax program's folder when the file is one of its faxes, which it shows
};

// True for the shell's answers that say no program, or none whole, is associated with the type.
bool AucunProgrammeAssocie(INT_PTR codeShell);

// Test hook: what opens a file, the way ShellExecuteA does (a result above 32 on success).
using OuvreurFichier = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
extern OuvreurFichier ouvrirFichier;

// Hands the file to ouvrirFichier with the system folder (C:\Windows\System32) as the working
// folder of whatever program it starts: never the folder of the file, which on a disk from
// outside may hold a DLL that the program would load from its current folder.
INT_PTR OuvrirAvecShell(HWND proprietaire, const std::string& fichier, const std::string& parametres = {});
