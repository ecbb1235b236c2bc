#pragma once
#include "faxlist/LigneFax.h"
#include "journal/LectureJournal.h"

#include <string>
#include <vector>

// Why a journal of that many bytes could not be listed, for the message that refuses it. A
// 32-bit program (2 GB of address space: about five million records at best) names the
// 64-bit one for a journal an office could have; a larger one is likely no fax journal.
std::string RaisonTropGrand(const std::string& journal, unsigned long long octets,
                            int bitsProgramme = static_cast<int>(sizeof(void*) * 8));
// The same for the journal as it is now.
std::string RaisonTropGrand(const std::string& journal);

// The room a load leaves for appended rows beyond a journal's lignes rows.
std::size_t MargeAjouts(std::size_t lignes);

// Empties the rows, then adds one per record of the journal whose Present is not 0, in
// journal order (unsorted), and says what was read (a torn last record is left aside). An
// EInOutError passes on with the rows read so far kept. A journal whose rows would not fit in
// memory (the address space of a 32-bit program, or what Windows can still commit) fails with
// std::bad_alloc before a read, as an allocation that fails on the way does. The rows' room
// reaches beyond the journal by MargeAjouts where the address space allows it.
JournalLu RemplirLignes(std::vector<LigneFax>& lignes, const std::string& journal);
