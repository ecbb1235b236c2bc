/*
 * Probes write access by really opening the journal for writing and sorting the error raised.
 */
#include "journal/Protection.h"

#include "journal/OuvertureJournal.h"
#include "journal/SansBoiteSysteme.h"

std::optional<unsigned long> EcritureRefusee(const std::string& chemin) {
    SansBoiteSysteme sansBoite;
    try {
        VerifierChemin(chemin);
        Ouvrir(chemin, OPEN_EXISTING); // opened and closed: nothing is written
    } catch (const EInOutError& e) {
        // Ouvrir raises access denied itself when a file marked read-only opens anyway.
        if (e.Code() == ERROR_WRITE_PROTECT || e.Code() == ERROR_ACCESS_DENIED)
            return e.Code();
    }
    return std::nullopt;
}
