/*
 * Blanks the name in a copy, so the caller's record stays intact.
 */
#include "transfer/carry/MemeFax.h"

std::string CleSansNom(const FaxRecu& fiche) {
    FaxRecu copie = fiche;
    copie.EcrireFichier(std::string(12, '\0'));
    return std::string(reinterpret_cast<const char*>(copie.octets.data()), copie.octets.size());
}
