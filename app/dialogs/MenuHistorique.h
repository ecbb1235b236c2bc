#pragma once
// The window's system menu item "Historique des transferts…", which opens the history file
// with the program Windows associates with it.

#include <windows.h>

#include <string>

constexpr UINT IdmHistorique = 0x0170; // a system command: below 0xF000, its low four bits clear

void AjouterMenuHistorique(HWND fenetre);
// On WM_SYSCOMMAND IdmHistorique: the history's file (empty: Windows gave no folder for it). A
// history not written yet, or that no program opens, is told in a message that names the file.
void OuvrirHistorique(HWND fenetre, const std::string& fichier);

// After a transfer: each transfer whose lines could not be written since the last telling,
// with when it was and why, told once under the history's file.
void SignalerEchecHistorique(const std::string& fichier);
// Tramel's end, the window gone: waits a bounded time for the lines still queued, then tells
// what could not be written, those lines too.
void SignalerFinHistorique(const std::string& fichier);
// The session ends, and no box can be shown: the same, kept as a note for the next start.
void GarderFinHistorique(const std::string& fichier);
// The start: the note kept at the end of the last session, shown then removed.
void SignalerNoteHistorique();
constexpr char ValeurNoteHistorique[] = "HistoriqueNonEcrit"; // under HKCU\Software\Tramel
