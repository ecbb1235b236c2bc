// The report and the band's texts built from rows of a hostile journal: every line of the
// report is one the report itself made (a title or an indented fax), whatever the records hold.
#include "faxlist/LigneFax.h"
#include "tests/fuzz/Fuzz.h"
#include "transfer/words/Bilan.h"
#include "transfer/disks/Direction.h"
#include "transfer/words/Resume.h"

#include <algorithm>
#include <string>

namespace {

FaxNomme Nommer(const FaxRecu& fiche) {
    // The name as a row shows it and the one a transfer gave it (none when the remark is
    // empty): both straight from the record.
    return {fiche.Emetteur(), fiche.DateRecu(), fiche.HeureRecu(), fiche.Fichier(), fiche.Remarque()};
}

std::size_t Lignes(const std::string& texte) {
    std::size_t n = 1;
    for (const char c : texte)
        n += c == '\n' || c == '\r';
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
    const auto fiches = Fiches(octets, std::min<std::size_t>(taille, 16 * FaxRecu::Longueur));
    if (fiches.empty())
        return 0;
    const Direction exporter = DirectionExport(SansDirection("C:\\FAX\\", 'A'));
    BilanTransfert bilan;
    bilan.selectionnes = fiches.size() + 1;
    for (std::size_t i = 0; i < fiches.size(); ++i) {
        const FaxRecu& fiche = fiches[i];
        switch (fiche.octets[0] % 5) {
        case 0:
            bilan.portes.push_back(Nommer(fiche));
            break;
        case 1:
            bilan.dejaSurCible.push_back(Nommer(fiche));
            break;
        case 2:
            bilan.nonConfirmes.push_back(fiche.Fichier());
            break;
        case 3:
            bilan.fichiersRestants.push_back(exporter.RepSource + fiche.Fichier());
            break;
        default:
            bilan.restes.push_back({fiche.Fichier(), "fichier introuvable dans Telvio", GenreReste::Autre,
                                    Nommer(fiche), fiche.Pages()});
        }
    }
    // The faxes that went make two groups: those under a new name, and those under their own.
    const auto renomme = [](const FaxNomme& fax) { return !fax.nouveau.empty(); };
    const bool renommes = std::any_of(bilan.portes.begin(), bilan.portes.end(), renomme);
    const bool memeNom = !std::all_of(bilan.portes.begin(), bilan.portes.end(), renomme);
    const std::size_t groupes = renommes + memeNom + !bilan.dejaSurCible.empty() + !bilan.nonConfirmes.empty() +
                                !bilan.fichiersRestants.empty() + !bilan.restes.empty();
    const std::size_t faxes = fiches.size();
    const SensTransfert sens{fiches[0].octets[1] % 2 == 0, "C:", "A:"};
    const RapportTransfert rapport = FaireRapport(bilan, sens);
    const std::string texte = TexteRapport(rapport);
    // The sentence, then per group a blank line and its title, then one line per fax; nothing
    // at all when every fax went.
    if (rapport.phrase.empty())
        Verifier(texte.empty(), "a report with no sentence");
    else
        Verifier(Lignes(texte) == 1 + 2 * groupes + faxes, "a record made a line of the report");
    for (const auto& groupe : rapport.groupes)
        for (const auto& ligne : groupe.lignes)
            Verifier(SansControle(ligne), "a fax's line holds a control character");

    const std::string fait = TexteFait(bilan, sens, fiches[0].HeureRecu());
    Verifier(Lignes(fait) == 1, "the band's line broke");
    unsigned long long octetsChoisis = 0;
    std::memcpy(&octetsChoisis, fiches[0].octets.data() + 8, sizeof octetsChoisis);
    const std::string resume = TexteResume(fiches.size(), octetsChoisis, octetsChoisis / 3, "A:");
    Verifier(Lignes(resume) == 1 && !TexteTaille(octetsChoisis).empty(), "the band's summary");
    return 0;
}
