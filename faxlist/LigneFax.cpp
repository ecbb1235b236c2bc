#include "faxlist/LigneFax.h"

#include "journal/TexteVisible.h"

#include <algorithm>

LigneFax::LigneFax(const FaxRecu& fiche) : fiche_(fiche) {
    // The name as listed; a transfer may later write a free name into the record.
    const std::string nom = fiche_.Fichier();
    longueurFichier_ = static_cast<unsigned char>(std::min(nom.size(), fichier_.size()));
    std::copy_n(nom.begin(), longueurFichier_, fichier_.begin());
}

std::string LigneFax::Texte(int colonne) const {
    if (colonne == FaxRecu::ColFichier)
        return TexteVisible(FichierAffiche());
    if (colonne < 0 || colonne >= FaxRecu::NbColonnes)
        return {};
    return fiche_.TexteColonne(colonne);
}

std::string LigneFax::FichierAffiche() const {
    return std::string(fichier_.data(), longueurFichier_);
}

// A million rows must stay within the memory goal: the record and little more.
static_assert(sizeof(LigneFax) <= FaxRecu::Longueur + 16, "a row is its record and its listed file name");
