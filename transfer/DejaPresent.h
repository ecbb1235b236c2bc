#pragma once
// The faxes a target already holds: a record equal to another in every byte but its file
// name, with a file of the same content, is the same fax. Export leaves such a fax out, so
// that pressing the button twice puts no second copy on the floppy; import takes it off the
// floppy without adding it to the fax program a second time, so that a floppy that goes
// from one PC to another and back piles up no duplicates.

#include "journal/FaxRecu.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class FaxPresents {
public:
    // Reads the target's journal as far as it is whole; one missing or unreadable lists nothing.
    // Only the records of the faxes sought are kept: the fax program's journal may hold a
    // million, and a transfer asks about a few.
    void Lire(const std::string& journal, const std::string& dossier, const std::vector<FaxRecu>& cherches);
    // True when a record of the target is this one but for its name and the file it names
    // holds the same bytes as fichierSource.
    bool Contient(const FaxRecu& fiche, const std::string& fichierSource) const;
    // A record appended to the target since it was read.
    void Ajouter(const FaxRecu& fiche);

private:
    std::string dossier_;
    std::set<std::string> cherches_;                 // records without their name
    std::multimap<std::string, std::string> noms_; // record without its name -> names in the target
};

// True when both files can be read and hold the same bytes.
bool MemeContenu(const std::string& a, const std::string& b);
