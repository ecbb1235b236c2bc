#pragma once
// Carries the selected faxes from RepSource to RepCible, appending their records to the
// open target journal; in move mode, rewrites JournalSource without the carried records
// and then deletes their source files. Each file is copied, flushed and read back before
// its record is appended.

#include "faxlist/LigneFax.h"
#include "journal/Journal.h"

#include <cstddef>
#include <optional>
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

// A fax as a report names it.
struct FaxNomme {
    std::string emetteur, date, heure;
    std::string fichier; // the name the row shows
    std::string nouveau; // the name it took in the target, when that one was taken
};

// The kinds of reasons that the report words on their own.
enum class GenreReste {
    Autre,
    Arret,        // the user's stop came before this fax
    DisqueAbsent, // the floppy was pulled or stopped answering
};

struct FaxNonTransfere {
    std::string fichier; // the name the row shows
    std::string raison;  // in plain French
    GenreReste genre = GenreReste::Autre;
    FaxNomme fax{};
    unsigned long long octets = 0; // its file's size as the transfer started
};

struct BilanTransfert {
    std::vector<bool> partis;                  // one per row: carried and committed
    std::vector<std::string> transferes;       // names shown of the faxes carried and committed, in order
    std::vector<FaxNonTransfere> restes;       // selected faxes that stayed, and why
    std::vector<std::string> nonConfirmes;     // copied with their records, but the source still lists them
    std::vector<std::string> fichiersRestants; // paths of carried faxes' source files that could not be deleted
    std::string erreur;                        // the message of the error that ended it, if one did
    bool arrete = false;                       // ended at the user's request
    std::vector<FaxNomme> portes;              // the same faxes as transferes, named in full
    std::vector<FaxNomme> dejaSurCible;        // export: left out, the same fax being already on the floppy
    std::size_t selectionnes = 0;              // faxes selected
    std::optional<unsigned long long> libresCible; // the target's free bytes at the end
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
