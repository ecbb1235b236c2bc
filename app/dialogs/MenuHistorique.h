#pragma once
// The window's system menu item "Historique des transferts…", which opens the history file
// with the program Windows associates with it.

#include <windows.h>

constexpr UINT IdmHistorique = 0x0170; // a system command: below 0xF000, its low four bits clear

void AjouterMenuHistorique(HWND fenetre);
// On WM_SYSCOMMAND IdmHistorique. A history not written yet, or that no program opens, is
// told in a message that names the file.
void OuvrirHistorique(HWND fenetre);

// After a transfer: the first failure to write the history since start, told once.
void SignalerEchecHistorique();
