// "Already on the disk": two records are one fax exactly when they differ in their file name
// field alone.
#include "tests/fuzz/Fuzz.h"
#include "transfer/carry/MemeFax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
    const auto fiches = Fiches(octets, std::min<std::size_t>(taille, 2 * FaxRecu::Longueur));
    if (fiches.size() < 2)
        return 0;
    // The second record also as a copy of the first with another name, as an export writes it.
    FaxRecu renomme = fiches[0];
    renomme.EcrireFichier(fiches[1].Fichier() + std::string(12, '\0'));
    Verifier(CleSansNom(renomme) == CleSansNom(fiches[0]), "a renamed record is another fax");
    bool memeHorsNom = true;
    for (std::size_t i = 0; i < FaxRecu::Longueur; ++i)
        if ((i < 109 || i >= 121) && fiches[0].octets[i] != fiches[1].octets[i])
            memeHorsNom = false;
    Verifier((CleSansNom(fiches[0]) == CleSansNom(fiches[1])) == memeHorsNom, "the comparison");
    Verifier(CleSansNom(fiches[0]).size() == FaxRecu::Longueur, "the key's length");
    return 0;
}
