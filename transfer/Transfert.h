#pragma once
// Carries the selected faxes from RepSource to RepCible, appending their records to the
// open target journal; in move mode, rewrites JournalSource from the rows that stay.

#include "faxlist/LigneFax.h"
#include "journal/Journal.h"

#include <cstddef>
#include <string>
#include <vector>

struct FaxNonTransfere {
    std::string fichier; // the name the row shows
    std::string raison;  // in plain French
};

// selection: positions of the selected rows, ascending. Moved rows are erased from lignes.
// The target journal is closed on return. Faxes that could not go are left where they were
// and returned. An error while writing a journal passes on after the faxes already carried
// are accounted for in both journals.
std::vector<FaxNonTransfere> Transferer(FichierJournal& cible, std::vector<LigneFax>& lignes,
                                        const std::vector<std::size_t>& selection);

// The message listing the faxes that did not go.
std::string MessageNonTransferes(const std::vector<FaxNonTransfere>& echecs);
