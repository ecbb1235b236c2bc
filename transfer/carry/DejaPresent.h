#pragma once
// The faxes a target already holds: a record equal to another in every byte but its file
// name, with a file of the same content, is the same fax. Export leaves such a fax out, so
// that pressing the button twice puts no second copy on the floppy; import takes it off the
// floppy without adding it to the fax program a second time, so that a floppy that goes
// from one PC to another and back piles up no duplicates.

#include "journal/FaxRecu.h"
#include "journal/Identite.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FaxPresents {
public:
    // Reads the target's journal as far as it is whole; one missing or unreadable lists nothing.
    // Only the records of the faxes sought are kept, at most CandidatsMax names each: the fax
    // program's journal may hold a million, a disk from outside claim gigabytes, and a
    // transfer asks about a few. arret is asked between blocks of BlocPresents bytes, a
    // floppy's second, and ends the read; false when it did.
    bool Lire(const std::string& journal, const std::string& dossier, const std::vector<FaxRecu>& cherches,
              const std::function<bool()>& arret = {});
    // True when a record of the target is this one but for its name and the file it names
    // holds the same bytes as fichierSource. At most CandidatsMax of the target's names are
    // compared, and arret, asked between blocks, ends the comparison (false).
    // vuSource, when given, receives the source file as the comparison that matched opened it.
    bool Contient(const FaxRecu& fiche, const std::string& fichierSource, const std::function<bool()>& arret,
                  std::optional<FichierVu>* vuSource = nullptr) const;
    // A record appended to the target since it was read.
    void Ajouter(const FaxRecu& fiche);

private:
    std::string dossier_;
    std::set<std::string> cherches_;                 // records without their name
    // record without its name -> its distinct names in the target, at most CandidatsMax: a
    // crafted journal that repeats one record a million times costs a few comparisons
    std::map<std::string, std::map<std::string, std::string>> noms_; // by CleNom: one name, one file
};

constexpr std::size_t CandidatsMax = 4;
constexpr std::size_t BlocPresents = 64 * 1024;

// True when both files can be read and hold the same bytes; arret, asked between blocks of a
// floppy's fraction of a second, ends it (false).
// vuA, when given, receives the file a as it was opened.
bool MemeContenu(const std::string& a, const std::string& b, const std::function<bool()>& arret = {},
                 std::optional<FichierVu>* vuA = nullptr);
