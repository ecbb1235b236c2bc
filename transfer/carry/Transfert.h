#pragma once
// Carries the selected faxes of a direction from RepSource to RepCible, appending their records
// to the open target journal; in move mode, rewrites JournalSource without the carried records
// and then deletes their source files. Each file is copied, flushed and read back before
// its record is appended.

#include "faxlist/LigneFax.h"
#include "transfer/disks/Direction.h"
#include "transfer/words/BilanTransfert.h"
#include "journal/Journal.h"
#include "journal/LectureJournal.h"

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

// selection: positions of the selected rows, ascending. Touches only the records of the
// selected rows, never the vector itself, so another thread may read the rows' texts
// meanwhile; RetirerLignes then takes the carried rows out (in move mode). The target
// journal is closed on return. Errors end the transfer and are reported in the result.
// liste: what the rows were loaded from (JournalSource as read); nothing is carried unless
// the source journal is still that file, and a rewrite of it makes liste describe the new one.
// direction: its paths; the transfer keeps its own copy, so the window may make another meanwhile.
BilanTransfert Transferer(FichierJournal& cible, std::vector<LigneFax>& lignes,
                          const std::vector<std::size_t>& selection, SuiviTransfert& suivi, JournalLu& liste,
                          const Direction& direction);

// In move mode, removes the rows marked carried; in copy mode, leaves them all.
void RetirerLignes(std::vector<LigneFax>& lignes, const std::vector<bool>& partis, bool copie);
