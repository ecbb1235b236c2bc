#pragma once
// Opening a fax's image file with the program Windows associates with it.

#include "app/system/Ouverture.h"

#include <windows.h>

#include <string>

// Hands dossier + nom to the shell ("open"). Returns the French message to show when it
// could not: a name that is not a plain file name, a type Windows would run rather than show
// (never handed to the shell), a missing file, no associated program (with the file then);
// nothing when the file went to its program.
IssueOuverture OuvrirFax(HWND proprietaire, const std::string& dossier, const std::string& nom);

// The same for a fax's image: where no program opens it, the message adds that Telvio shows
// its faxes, and for one of Telvio's own (in repFax, the fax program's folder) offers to start it.
IssueOuverture OuvrirImageFax(HWND proprietaire, const std::string& dossier, const std::string& nom,
                              const std::string& repFax);
