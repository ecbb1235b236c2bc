#pragma once
#include "faxlist/LigneFax.h"
#include "journal/LectureJournal.h"

#include <string>
#include <vector>

// Empties the rows, then adds one per record of the journal whose Present is not 0, in
// journal order (unsorted), and says what was read (a torn last record is left aside). An
// EInOutError passes on with the rows read so far kept.
JournalLu RemplirLignes(std::vector<LigneFax>& lignes, const std::string& journal);
