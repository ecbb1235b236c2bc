#pragma once
// The French guide, one HTML page beside Tramel.exe, opened by F1 with the default browser.

#include "app/system/Ouverture.h"

#include <windows.h>

#include <string>

// The guide's file name, as the build and the packages put it beside the program.
inline constexpr const char* NomGuide = "Guide-Tramel.html";

// The guide beside the given program file ("C:\X\Tramel.exe" gives "C:\X\Guide-Tramel.html").
std::string CheminGuide(const std::string& cheminProgramme);
// The guide beside this program.
std::string CheminGuide();

// Opens the guide with the program Windows associates with web pages. Returns what to tell
// the user when it is missing, has no browser or cannot be opened; nothing when it opened.
IssueOuverture OuvrirGuide(HWND proprietaire, const std::string& chemin);
