#include "transfer/words/Reprise.h"

#include <algorithm>

std::vector<std::size_t> LignesRestees(const std::vector<std::size_t>& selection, const BilanTransfert& bilan,
                                       bool copie) {
    std::vector<std::size_t> restees;
    std::size_t partisAvant = 0; // carried rows above the one looked at, gone from a moved list
    std::size_t ligne = 0;
    for (const std::size_t position : selection) {
        if (position >= bilan.partis.size())
            continue;
        for (; ligne < position; ++ligne)
            partisAvant += bilan.partis[ligne] ? 1 : 0;
        if (bilan.partis[position])
            continue;
        // On a copy, a fax already in the target is done: pressing again would leave it out again.
        // (dejaLignes is in the selection's order, ascending.)
        if (copie && std::binary_search(bilan.dejaLignes.begin(), bilan.dejaLignes.end(), position))
            continue;
        restees.push_back(copie ? position : position - partisAvant);
    }
    return restees;
}

std::string TexteReprise(const BilanTransfert& bilan, const SensTransfert& sens, std::size_t restees,
                         const std::string& bouton) {
    if (restees == 0)
        return {};
    const auto une = [&bilan](auto condition) {
        return std::any_of(bilan.restes.begin(), bilan.restes.end(), condition);
    };
    const bool absent = une([](const FaxNonTransfere& r) { return r.genre == GenreReste::DisqueAbsent; });
    const bool plein = une([](const FaxNonTransfere& r) { return r.raison == RaisonPlein; });
    const bool autre = !bilan.erreur.empty() || !bilan.nonConfirmes.empty() ||
                       une([](const FaxNonTransfere& r) { return r.genre == GenreReste::Autre; });
    // The cause that the user must deal with first: a disk that is gone, then a full one.
    std::string remede;
    if (absent)
        remede = sens.disquette ? "remettez la disquette" : "remettez le disque";
    else if (plein && sens.copie)
        remede = sens.disquette ? "changez de disquette" : "changez de disque";
    else if (plein)
        remede = "libérez de la place sur le disque du programme de fax";
    else if (autre)
        remede = "réglez ce que dit le rapport";
    std::string texte = std::to_string(restees) + (restees == 1 ? " fax reste choisi : " : " fax restent choisis : ");
    if (remede.empty()) // only the stop held them
        return texte + "appuyez sur " + bouton + " pour reprendre";
    return texte + remede + " puis appuyez sur " + bouton;
}
