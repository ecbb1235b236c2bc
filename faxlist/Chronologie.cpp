#include "faxlist/Chronologie.h"

#include "faxlist/Conversion.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Characters p and p + 1 (from 1), as far as the text reaches.
std::string_view Paire(std::string_view texte, std::size_t position) {
    if (position > texte.size())
        return {};
    return texte.substr(position - 1, 2);
}

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

// Two decimal digits, as nearly every record holds, are read here at once; anything else
// goes through the general conversion, which reads it or fails with its own message.
std::int64_t LirePaire(std::string_view paire) {
    if (paire.size() == 2 && EstChiffre(paire[0]) && EstChiffre(paire[1]))
        return (paire[0] - '0') * 10 + (paire[1] - '0');
    return LireEntier(std::string(paire));
}

} // namespace

std::int32_t CleDateHeure(const LigneFax& ligne) {
    const std::string date = ligne.Texte(FaxRecu::ColDate);
    const std::string heure = ligne.Texte(FaxRecu::ColHeure);
    // Read year first, so that the error names the first bad pair in that order.
    std::int64_t annee = LirePaire(Paire(date, 7));
    annee = AnneeComplete(annee) - 1900;
    const std::int64_t mois = LirePaire(Paire(date, 4));
    const std::int64_t jour = LirePaire(Paire(date, 1));
    const std::int64_t heures = LirePaire(Paire(heure, 1));
    const std::int64_t minutes = LirePaire(Paire(heure, 4));
    // Pairs are at most two characters, so the key fits; wrap like 32-bit arithmetic anyway.
    const std::int64_t cle = (((annee * 13 + mois) * 32 + jour) * 24 + heures) * 60 + minutes;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(cle));
}

std::int64_t AnneeComplete(std::int64_t deuxChiffres) {
    return 1900 + (deuxChiffres < 90 ? deuxChiffres + 100 : deuxChiffres);
}

std::string DateQuatreChiffres(const std::string& date) {
    if (date.size() != 8 || date[2] != '/' || date[5] != '/' || !EstChiffre(date[6]) || !EstChiffre(date[7]))
        return date;
    return date.substr(0, 6) + std::to_string(AnneeComplete((date[6] - '0') * 10 + (date[7] - '0')));
}

int ListeCompare(const LigneFax& item1, const LigneFax& item2) {
    const std::int32_t cle1 = CleDateHeure(item1);
    const std::int32_t cle2 = CleDateHeure(item2);
    if (cle1 < cle2)
        return 1;
    if (cle1 > cle2)
        return -1;
    return 0;
}

void TrierLignes(std::vector<LigneFax>& lignes) {
    if (lignes.size() < 2)
        return;

    // Each key once, before anything moves: a bad date leaves the rows as they were.
    std::vector<std::pair<std::int32_t, std::uint32_t>> ordre;
    ordre.reserve(lignes.size());
    for (std::size_t i = 0; i < lignes.size(); ++i)
        ordre.emplace_back(CleDateHeure(lignes[i]), static_cast<std::uint32_t>(i));

    // Newest first; equal keys keep journal order, which costs nothing here.
    std::sort(ordre.begin(), ordre.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });

    // Rows are large: move each one once, following the cycles of the permutation.
    // ordre[i].second is the row that goes to position i; a placed position points at itself.
    for (std::size_t debut = 0; debut < ordre.size(); ++debut) {
        if (ordre[debut].second == debut)
            continue;
        LigneFax enMain = std::move(lignes[debut]);
        std::size_t vide = debut;
        for (;;) {
            const std::size_t source = ordre[vide].second;
            ordre[vide].second = static_cast<std::uint32_t>(vide);
            if (source == debut) {
                lignes[vide] = std::move(enMain);
                break;
            }
            lignes[vide] = std::move(lignes[source]);
            vide = source;
        }
    }
}
