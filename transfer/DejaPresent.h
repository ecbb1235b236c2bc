#pragma once
// The faxes a target already holds: a record equal to another in every byte but its file
// name, with a file of the same content, is the same fax. Export leaves such a fax out, so
// that pressing the button twice puts no second copy on the floppy and the next import
// does not bring it back twice.

#include "journal/FaxRecu.h"

#include <map>
#include <string>

class FaxPresents {
public:
    // Reads the target's journal as far as it is whole; one missing or unreadable lists nothing.
    void Lire(const std::string& journal, const std::string& dossier);
    // True when a record of the target is this one but for its name and the file it names
    // holds the same bytes as fichierSource.
    bool Contient(const FaxRecu& fiche, const std::string& fichierSource) const;
    // A record appended to the target since it was read.
    void Ajouter(const FaxRecu& fiche);

private:
    std::string dossier_;
    std::multimap<std::string, std::string> noms_; // record without its name -> names in the target
};

// True when both files can be read and hold the same bytes.
bool MemeContenu(const std::string& a, const std::string& b);
