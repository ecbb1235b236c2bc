#include "faxlist/Insertion.h"

#include "faxlist/Chronologie.h"
#include "faxlist/Conversion.h"

#include <algorithm>
#include <iterator>

namespace {

// The first position whose row is older than the new one; the end when a date cannot be read.
std::size_t Place(const std::vector<LigneFax>& lignes, const LigneFax& nouvelle) {
    try {
        const std::int32_t cle = CleDateHeure(nouvelle);
        const auto ou = std::partition_point(lignes.begin(), lignes.end(),
                                             [cle](const LigneFax& ligne) { return CleDateHeure(ligne) >= cle; });
        return static_cast<std::size_t>(std::distance(lignes.begin(), ou));
    } catch (const EConvertError&) {
        return lignes.size();
    }
}

} // namespace

std::vector<std::size_t> InsererLignes(std::vector<LigneFax>& lignes, const std::vector<FaxRecu>& fiches) {
    std::vector<std::size_t> inserees;
    for (const FaxRecu& fiche : fiches) {
        if (!fiche.EstListe())
            continue;
        LigneFax nouvelle(fiche);
        const std::size_t ou = Place(lignes, nouvelle);
        lignes.insert(lignes.begin() + static_cast<std::ptrdiff_t>(ou), std::move(nouvelle));
        for (std::size_t& p : inserees)
            if (p >= ou)
                ++p;
        inserees.push_back(ou);
    }
    std::sort(inserees.begin(), inserees.end());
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
