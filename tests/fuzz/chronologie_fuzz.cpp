// The date-and-time key and the order of the rows: any dates either sort newest first, every
// row kept, or fail with the conversion's error and leave every row in the list.
#include "faxlist/Chronologie.h"
#include "faxlist/Conversion.h"
#include "tests/fuzz/Fuzz.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
    std::vector<LigneFax> lignes;
    for (const FaxRecu& fiche : Fiches(octets, std::min<std::size_t>(taille, 64 * FaxRecu::Longueur)))
        lignes.emplace_back(fiche);
    for (const LigneFax& ligne : lignes) {
        try {
            CleDateHeure(ligne);
        } catch (const EConvertError&) {
        }
    }
    auto avant = lignes;
    try {
        TrierLignes(lignes);
        for (std::size_t i = 1; i < lignes.size(); ++i)
            Verifier(ListeCompare(lignes[i - 1], lignes[i]) <= 0, "rows out of order");
    } catch (const EConvertError&) {
    }
    // Whatever happened, the same rows.
    auto cle = [](const LigneFax& l) {
        return std::string(reinterpret_cast<const char*>(l.Fiche().octets.data()), FaxRecu::Longueur);
    };
    std::vector<std::string> a, b;
    for (const auto& l : avant)
        a.push_back(cle(l));
    for (const auto& l : lignes)
        b.push_back(cle(l));
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    Verifier(a == b, "a row was lost or made up by the sort");
    return 0;
}
