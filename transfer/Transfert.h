#pragma once
// Carries the selected faxes from RepSource to RepCible, appending their records to the
// open target journal; in move mode, rewrites JournalSource without the carried records
// and then deletes their source files. Each file is copied, flushed and read back before
// its record is appended.

#include "faxlist/LigneFax.h"
#include "journal/Journal.h"

#include <cstddef>
#include <string>
#include <vector>

// What a transfer tells as it goes, on the thread that runs it. The defaults tell nothing.
class SuiviTransfert {
public:
    virtual ~SuiviTransfert() = default;
    // Before each selected fax: its rank from 1, the number selected, the name its row shows.
    virtual void DebutFax(std::size_t /*rang*/, std::size_t /*nombre*/, const std::string& /*nom*/) {}
    // Bytes of the selected faxes' files carried so far, out of their total.
    virtual void Progression(unsigned long long /*faits*/, unsigned long long /*total*/) {}
    // Asked during each copy and between faxes: true abandons the copy under way and ends
    // the transfer, what was already carried staying carried.
    virtual bool ArretDemande() { return false; }
};

// Deletes a carried fax's source file; tests put a failing one in its place.
extern BOOL(WINAPI* EffacementSource)(LPCSTR chemin);

// Why a fax stayed when the user's stop came before it or during its copy.
extern const std::string RaisonArret;

struct FaxNonTransfere {
    std::string fichier; // the name the row shows
    std::string raison;  // in plain French
};

struct BilanTransfert {
    std::vector<bool> partis;                  // one per row: carried and committed
    std::vector<std::string> transferes;       // names shown of the faxes carried and committed, in order
    std::vector<FaxNonTransfere> restes;       // selected faxes that stayed, and why
    std::vector<std::string> nonConfirmes;     // copied with their records, but the source still lists them
    std::vector<std::string> fichiersRestants; // paths of carried faxes' source files that could not be deleted
    std::string erreur;                        // the message of the error that ended it, if one did
    bool arrete = false;                       // ended at the user's request
};

// selection: positions of the selected rows, ascending. Touches only the records of the
// selected rows, never the vector itself, so another thread may read the rows' texts
// meanwhile; RetirerLignes then takes the carried rows out (in move mode). The target
// journal is closed on return. Errors end the transfer and are reported in the result.
BilanTransfert Transferer(FichierJournal& cible, std::vector<LigneFax>& lignes,
                          const std::vector<std::size_t>& selection, SuiviTransfert& suivi);

// In move mode, removes the rows marked carried; in copy mode, leaves them all.
void RetirerLignes(std::vector<LigneFax>& lignes, const std::vector<bool>& partis);

// The one message that ends a transfer: empty when every selected fax went.
std::string MessageBilan(const BilanTransfert& bilan);
