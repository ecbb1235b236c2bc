#pragma once
// "À propos de Tramel" in the window's system menu: the version, the commit, the build date
// and where the guide is.

#include <windows.h>

#include <string>

// The item's command; the system menu's own commands are 0xF000 and above, and the low four
// bits of a system command are Windows' own.
constexpr UINT IdAPropos = 0x0110;

// Adds the item at the end of the window's system menu, after our separator.
void AjouterAPropos(HWND fenetre);
// The box's text, for the given place of the guide.
std::string TexteAPropos(const std::string& cheminGuide);
// On WM_SYSCOMMAND: shows the box and returns true when the command is the item's.
bool CommandeAPropos(WPARAM commande);
