#pragma once
// A journal listed in one go, away from whoever shows it: its rows read and sorted, what was
// read, and what failed, as values. The list's pane then only takes the rows in.

#include "faxlist/LigneFax.h"
#include "journal/LectureJournal.h"

#include <string>
#include <vector>

struct Listage {
    enum class Echec {
        Aucun,
        Lecture, // EInOutError: code says why; the rows read before it are kept, unsorted
        Memoire, // too large to hold: no row
        Autre
    };
    std::vector<LigneFax> lignes;
    JournalLu journal;
    bool complete = false; // every record of the journal read
    Echec echec = Echec::Aucun;
    unsigned long code = 0; // of the EInOutError
    std::string erreurTri;  // the sort's EConvertError (a date that is not a number): rows read whole, unsorted
};

// Reads the journal into rows (RemplirLignes, reusing the room of those given) and sorts them
// newest first. Never throws: every failure is told in the result.
Listage ListerJournal(const std::string& journal, std::vector<LigneFax> lignes = {});
