#include "faxlist/Insertion.h"

#include "faxlist/Chronologie.h"
#include "faxlist/Conversion.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace {

// The row's key; none when its date or time is not a number (such a row counts as the oldest).
std::optional<std::int32_t> Cle(const LigneFax& ligne) {
    try {
        return CleDateHeure(ligne);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// The first position from depart on whose row is older than a new row of this key; the end
// (n) for no key.
std::size_t Place(const std::vector<LigneFax>& lignes, std::size_t depart, std::size_t n,
                  std::optional<std::int32_t> cle) {
    if (!cle)
        return n;
    const auto ou = std::partition_point(lignes.begin() + static_cast<std::ptrdiff_t>(depart),
                                         lignes.begin() + static_cast<std::ptrdiff_t>(n),
                                         [&cle](const LigneFax& ligne) {
                                             const auto sienne = Cle(ligne);
                                             return sienne && *sienne >= *cle;
                                         });
    return static_cast<std::size_t>(std::distance(lignes.begin(), ou));
}

} // namespace

std::size_t LignesAjoutees(const std::vector<FaxRecu>& fiches) {
    return static_cast<std::size_t>(
        std::count_if(fiches.begin(), fiches.end(), [](const FaxRecu& f) { return f.EstListe(); }));
}

std::vector<std::size_t> InsererLignes(std::vector<LigneFax>& lignes, const std::vector<FaxRecu>& fiches) {
    // The new rows, newest first; equal keys and rows without a key keep journal order.
    struct Nouvelle {
        std::optional<std::int32_t> cle;
        std::size_t place = 0; // among the rows already listed
        const FaxRecu* fiche = nullptr;
    };
    std::vector<Nouvelle> nouvelles;
    for (const FaxRecu& fiche : fiches)
        if (fiche.EstListe())
            nouvelles.push_back({Cle(LigneFax(fiche)), 0, &fiche});
    if (nouvelles.empty())
        return {};
    std::stable_sort(nouvelles.begin(), nouvelles.end(), [](const Nouvelle& a, const Nouvelle& b) {
        if (!a.cle || !b.cle)
            return a.cle.has_value() && !b.cle.has_value();
        return *a.cle > *b.cle;
    });

    // Older new rows go no higher than newer ones: each search starts where the last ended.
    const std::size_t n = lignes.size();
    std::size_t depart = 0;
    for (Nouvelle& nouvelle : nouvelles)
        depart = nouvelle.place = Place(lignes, depart, n, nouvelle.cle);

    // The list grows by the new rows at its end (its room is the caller's business), then is
    // filled from the end: the rows listed after the k-th new row's place move down by k,
    // as one block, and the new row goes just above them.
    for (const Nouvelle& nouvelle : nouvelles)
        lignes.emplace_back(*nouvelle.fiche);
    std::size_t fin = n; // rows listed before fin are still in their old places
    for (std::size_t k = nouvelles.size(); k-- > 0;) {
        const std::size_t place = nouvelles[k].place;
        const auto debutBloc = lignes.begin() + static_cast<std::ptrdiff_t>(place);
        std::move_backward(debutBloc, lignes.begin() + static_cast<std::ptrdiff_t>(fin),
                           lignes.begin() + static_cast<std::ptrdiff_t>(fin + k + 1));
        lignes[place + k] = LigneFax(*nouvelles[k].fiche);
        fin = place;
    }

    std::vector<std::size_t> inserees;
    inserees.reserve(nouvelles.size());
    for (std::size_t k = 0; k < nouvelles.size(); ++k)
        inserees.push_back(nouvelles[k].place + k);
    return inserees;
}

std::vector<std::size_t> PositionsApresInsertion(const std::vector<std::size_t>& anciennes,
                                                 const std::vector<std::size_t>& inserees) {
    // The old rows fill, in order, the positions no new row took.
    std::vector<std::size_t> nouvelles;
    nouvelles.reserve(anciennes.size());
    std::size_t k = 0;
    for (const std::size_t i : anciennes) {
        while (k < inserees.size() && inserees[k] <= i + k)
            ++k;
        nouvelles.push_back(i + k);
    }
    return nouvelles;
}
