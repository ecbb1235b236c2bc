#pragma once
// The history of transfers: one line per fax a transfer handled, appended as the transfer
// goes to a CSV file of the user's (UTF-8 with a byte-order mark, ";" between fields, so that
// a French spreadsheet opens it as it is). A history that cannot be written never stops a
// transfer: the failure is kept for the window to tell once.

#include "journal/FaxRecu.h"
#include "transfer/LigneCsv.h" // the texts a line is made of (tests read the file back with them)

#include <optional>
#include <string>

// "%APPDATA%\Tramel\Historique.csv" of the user running the program; empty when Windows gives
// no application-data folder.
std::string CheminHistoriqueParDefaut();

// The file the lines go to; empty writes nothing. Its failures are told afresh.
void FixerFichierHistorique(const std::string& chemin);
const std::string& FichierHistorique();

enum class IssueFax { Transfere, Reste, DejaPresent };

struct FaxHistorique {
    const FaxRecu& fiche; // as listed: sender, date and time received
    std::string nomAvant; // the file's name in the source
    std::string nomApres; // its name in the target; empty when it did not go
    unsigned long long taille = 0;
    std::string sha256; // empty when the file could not be read
    IssueFax issue = IssueFax::Transfere;
    std::string raison; // why it stayed
};

// Appends one line for the fax, now, by the user and computer running the program, in the
// direction of the current paths. Never throws.
void NoterFax(const FaxHistorique& fax) noexcept;

// The first failure to write since the last call, with its reason, to be told once.
std::optional<std::string> EchecHistorique();
