#pragma once
#include "faxlist/LigneFax.h"
#include "journal/LectureJournal.h"

#include <string>
#include <vector>

// Empties the rows, then adds one per record of the journal whose Present is not 0, in
// journal order (unsorted), and says what was read (a torn last record is left aside). An
// EInOutError passes on with the rows read so far kept. A journal whose rows would not fit in
// memory (the address space of a 32-bit program, or what Windows can still commit) fails with
// std::bad_alloc before a read, as an allocation that fails on the way does.
JournalLu RemplirLignes(std::vector<LigneFax>& lignes, const std::string& journal);
