#pragma once
// The journal committed is the journal listed. The rows stand for one file as it was read
// (JournalLu); between the listing and the commit the floppy may be swapped, or the source
// and target may turn out to be one file under two spellings. These checks run on the
// transfer's thread: before the first copy, and again just before the source's rewrite.

#include "journal/FaxRecu.h"
#include "journal/LectureJournal.h"

#include <optional>
#include <string>
#include <vector>

// The source journal now, against the one listed.
struct EtatSource {
    bool inchange = false;       // the same file, beginning with the records listed, byte for byte
    std::vector<FaxRecu> ajouts; // whole records added behind them since (the fax program's)
};

// Reads the journal at chemin and compares it with lu. Raises EInOutError when it cannot be
// read, or, with ecriture (a move, which is to rewrite it), when it cannot be opened for writing.
EtatSource RelireSource(const std::string& chemin, const JournalLu& lu, bool ecriture);

// Why a transfer between these journals and folders may not even start, in plain French, or
// nothing: one journal or one folder under two names would be both emptied and filled.
std::optional<std::string> RefusIdentite(const std::string& journalSource, const std::string& journalCible,
                                         const std::string& repSource, const std::string& repCible);

// The texts of these refusals, for the report.
extern const std::string MessageSourceChangee;
extern const std::string MessageSourceChangeeAuCommit;
