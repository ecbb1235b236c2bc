/*
 * Words the messages shown while a disk is read or stays silent, from the name Support gives the
 * disk of a path.
 */
#include "transfer/words/Attente.h"

#include "transfer/disks/Chemins.h"

namespace {

// "de la disquette A", "du disque E": Support's article joined to "de".
std::string De(const std::string& support) {
    // French contracts "de le" to "du"; "la" needs no change.
    if (support.rfind("le ", 0) == 0)
        return "du " + support.substr(3);
    return "de " + support;
}

} // namespace

std::string TexteLecture(const std::string& chemin) {
    return "Lecture " + De(Support(chemin)) + "… (Échap pour abandonner)";
}

std::string TexteSansReponse(const std::string& chemin) {
    // Chooses the gender of the advice: "elle" for a floppy, "il" otherwise.
    const bool disquette = EstDisquette(chemin);
    return Majuscule(Support(chemin)) + " ne répond pas : vérifiez " +
           (disquette ? "qu'elle est bien en place, ou essayez-en une autre"
                      : "qu'il est bien branché, ou essayez-en un autre") +
           ", puis choisissez de nouveau la direction.";
}
