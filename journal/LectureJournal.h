#pragma once
// Reading a whole journal: large reads through one reused buffer, every whole record
// handed over once, in file order. Every failure raises EInOutError.

#include "journal/FaxRecu.h"
#include "journal/Identite.h"

#include <cstdint>

#include <cstddef>
#include <functional>
#include <span>
#include <string>

struct ReglagesLecture {
    // Bytes asked of each read; any size works, records straddling two reads included.
    std::size_t octetsParBloc = std::size_t{1} << 20;
    // Called after each read, before its records are handed over (tests grow the file here).
    std::function<void()> apresBloc;
    // Opened for writing too, as a journal about to be rewritten must be: a read-only one, or
    // one on a write-protected disk, then fails. A listing only reads.
    bool ecriture = false;
};

// What a read found: which file it was, how far it was whole, and what was left aside.
struct JournalLu {
    IdentiteFichier identite;
    long long octets = 0;             // bytes of the whole records handed over, from the start
    std::uint64_t empreinte = 0;      // their fingerprint (Empreinte)
    std::size_t octetsIncomplets = 0; // a torn last record (a writer stopped mid-record), not handed over
};

// Hands each run of whole records that one read completed (never an empty one) to the
// receiver; the records live in the reader's buffer until the receiver returns. Records
// the fax program appends during the read are handed over too. A journal that ends with
// a partial record is read as far as it is whole, the partial record's length reported.
// The file is closed on every way out.
JournalLu LireJournalParBlocs(const std::string& chemin, const std::function<void(std::span<const FaxRecu>)>& recevoir,
                              const ReglagesLecture& reglages = {});

// The same, one record at a time; a trailing partial record fails with code 100 after the
// whole ones.
void LireJournal(const std::string& chemin, const std::function<void(const FaxRecu&)>& recevoir);
