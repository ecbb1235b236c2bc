#pragma once
// What opens over the window when no program is associated with a file to open: a dialog of
// our own, where a message box would break the file's path over lines that cannot be copied.
// The reason on top, the file in full in a read-only field that can be selected and copied,
// "Afficher dans le dossier" (Explorer with the file selected), "Ouvrir avec le Bloc-notes"
// or "Lancer Telvio" (the fax program, for one of its faxes) when offered, and "Fermer",
// which Enter and Escape press.

#include "app/system/Ouverture.h"

#include <windows.h>

#include <string>

// Modal over its owner, at the owner's density, under the application's title. telvio: the fax
// program's folder, for "Lancer Telvio"; empty when not offered.
void AfficherSansProgramme(HWND proprietaire, const std::string& raison, const std::string& fichier, bool blocNotes,
                           const std::string& telvio = {});

// What became of a file to open, told: nothing when it opened, the dialog above when no
// program opens it, otherwise the message in the message box.
void SignalerOuverture(HWND proprietaire, const IssueOuverture& issue);
