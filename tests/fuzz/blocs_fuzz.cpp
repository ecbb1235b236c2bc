// The block reader's cutting: whatever the size of each read, every whole record is handed
// over once, in order, the torn tail is kept aside, and the fingerprint does not depend on how
// the reads fell.
#include "journal/Decoupage.h"
#include "journal/Empreinte.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
    if (taille < 2)
        return 0;
    // The first two bytes choose the reads' size, the rest is the journal.
    const std::size_t bloc = 1 + ((octets[0] | (octets[1] << 8)) % 2048);
    const std::uint8_t* journal = octets + 2;
    const std::size_t longueur = taille - 2;

    DecoupageFiches decoupage(bloc);
    Empreinte parLectures, dUnCoup;
    std::size_t lus = 0, rendus = 0;
    unsigned pas = 0;
    while (lus < longueur) {
        // Reads shorter than asked, as a floppy or a file being written may give.
        const std::size_t n = std::min({bloc, longueur - lus, std::size_t{1} + (journal[lus] * 7 + pas++) % bloc});
        std::memcpy(decoupage.Place(), journal + lus, n);
        lus += n;
        const auto fiches = decoupage.Completer(n);
        for (const FaxRecu& fiche : fiches) {
            Verifier(std::memcmp(fiche.octets.data(), journal + rendus, FaxRecu::Longueur) == 0,
                     "a record handed over is not the journal's next one");
            rendus += FaxRecu::Longueur;
        }
        if (!fiches.empty())
            parLectures.Ajouter(fiches);
    }
    Verifier(rendus == longueur - longueur % FaxRecu::Longueur, "a whole record was not handed over");
    Verifier(decoupage.Reste() == longueur % FaxRecu::Longueur, "the torn tail's length");
    const auto entieres = Fiches(journal, rendus);
    dUnCoup.Ajouter(entieres);
    Verifier(parLectures.Valeur() == dUnCoup.Valeur(), "the fingerprint depends on the reads");
    return 0;
}
