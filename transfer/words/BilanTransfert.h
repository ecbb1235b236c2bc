#pragma once
// What a transfer did, fax by fax, as the report and the band tell it. Plain data: the texts
// made from it build without the file system.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A fax as a report names it.
struct FaxNomme {
    std::string emetteur, date, heure;
    std::string fichier; // the name the row shows
    std::string nouveau; // the name it took in the target, when that one was taken
};

// The kinds of reasons that the report words on their own.
enum class GenreReste {
    Autre,
    Arret,        // the user's stop came before this fax
    DisqueAbsent, // the floppy was pulled or stopped answering
};

// Why a fax stayed when the user's stop came before it or during its copy.
extern const std::string RaisonArret;
// Why a file that Windows would run stayed on the disk from outside, its record with it.
extern const std::string RaisonPasUneImage;
// Why a fax stayed when the target had no room left for it.
extern const std::string RaisonPlein;

struct FaxNonTransfere {
    std::string fichier; // the name the row shows
    std::string raison;  // in plain French
    GenreReste genre = GenreReste::Autre;
    FaxNomme fax{};
    unsigned long long octets = 0; // its file's size as the transfer started
};

struct BilanTransfert {
    std::vector<bool> partis;                      // one per row: carried and committed
    std::vector<std::string> transferes;           // names shown of the faxes carried and committed, in order
    std::vector<FaxNonTransfere> restes;           // selected faxes that stayed, and why
    std::vector<std::string> nonConfirmes;         // copied with their records, but the source still lists them
    std::vector<std::string> fichiersRestants;     // paths of carried faxes' source files that could not be deleted
    std::string erreur;                            // the message of the error that ended it, if one did
    bool arrete = false;                           // ended at the user's request
    std::vector<FaxNomme> portes;                  // the same faxes as transferes, named in full
    std::vector<FaxNomme> dejaSurCible; // the same fax already in the target: left out (export), taken off the floppy (import)
    std::vector<std::size_t> dejaLignes; // the rows of dejaSurCible, by position
    std::size_t selectionnes = 0;                  // faxes selected
    std::optional<unsigned long long> libresCible; // the target's free bytes at the end
    // The source journal was no longer the one listed (another floppy, a journal replaced):
    // nothing was taken out of it, and the list is to be read again.
    bool sourceChangee = false;
    // Another disk was found in the drive during the transfer. After the commit: the carried
    // faxes whose files stayed on the first disk, which no longer lists them, since the disk in
    // the drive was no longer that one when their turn to be deleted came.
    bool disqueChange = false;
    std::vector<FaxNomme> restesSurPremierDisque;
};
