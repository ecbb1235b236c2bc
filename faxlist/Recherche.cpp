#include "faxlist/Recherche.h"

#include <windows.h>

namespace {

bool CommencePar(const std::string& texte, const std::string& debut) {
    if (texte.size() < debut.size())
        return false;
    // The system's comparison, so that accented letters of the ANSI code page match too.
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, texte.data(), static_cast<int>(debut.size()),
                          debut.data(), static_cast<int>(debut.size())) == CSTR_EQUAL;
}

} // namespace

int ChercherEmetteur(const std::vector<LigneFax>& lignes, int depart, const std::string& debut, bool boucler) {
    const int n = static_cast<int>(lignes.size());
    if (n == 0 || debut.empty())
        return -1;
    if (depart < 0 || depart >= n)
        depart = 0;
    const int tours = boucler ? n : n - depart;
    for (int i = 0; i < tours; ++i) {
        const int ligne = (depart + i) % n;
        if (CommencePar(lignes[static_cast<std::size_t>(ligne)].Texte(0), debut))
            return ligne;
    }
    return -1;
}
