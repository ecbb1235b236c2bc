#pragma once
// The history of transfers: one line per fax a transfer handled, appended once the transfer
// is over to a CSV file of the user's (UTF-8 with a byte-order mark, ";" between fields, so
// that a French spreadsheet opens it as it is). A history that cannot be written never stops
// nor slows a transfer: the failure is kept for the window to tell, once, with the transfer
// whose lines it lost.

#include "journal/FaxRecu.h"
#include "transfer/disks/Direction.h"
#include "transfer/history/EcritureDifferee.h"
#include "transfer/history/LigneCsv.h" // the texts a line is made of (tests read the file back with them)
#include "transfer/history/LigneHistorique.h"

#include <windows.h>

#include <string>
#include <vector>

// "%APPDATA%\Tramel\Historique.csv" of the user running the program; empty when Windows gives
// no application-data folder.
std::string CheminHistoriqueParDefaut();

// Appends one line per fax of a transfer, dated now, by the user and computer running the
// program, in that direction, to its FichierHistorique (nowhere when empty). The lines are
// written by a thread of their own; this waits for them at most AttenteHistorique
// milliseconds, then leaves them to it.
// Never throws.
void NoterTransfert(const Direction& direction, const std::vector<FaxHistorique>& faxes) noexcept;
// One line for a transfer refused before any copy, saying why. From the window's thread
// (fenetre), it neither looks at the disk (its label stays empty) nor waits for the line.
void NoterRefus(const Direction& direction, const std::string& raison, bool fenetre = false) noexcept;
extern DWORD AttenteHistorique;

// The transfers whose lines could not be written since the last call, oldest first, each
// once: which transfer and when ("Export vers la disquette A du 17/12/2026 à 10:42:05 (3 fax)",
// a refused one with its reason), and why (Windows' message).
std::vector<EchecLot> EchecsHistorique();

// Tramel's end: waits at most delai milliseconds for the lines still queued, then gives the
// failures not told yet, and each transfer whose lines are still waiting with "pourquoi" set
// to attente.
std::vector<EchecLot> DernierMotHistorique(DWORD delai, const std::string& attente);
extern DWORD AttenteFinHistorique;
