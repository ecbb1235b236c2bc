#pragma once
// One row of the fax list. It owns its record by value and shows the record's texts as they
// were when the row was made. Only Fichier can change in the record later (a transfer
// writes a free name into it), so the row keeps its own copy of that one text; the others
// are read from the record, which keeps a million rows within the memory goal.

#include "journal/FaxRecu.h"

#include <array>
#include <string>

class LigneFax {
public:
    explicit LigneFax(const FaxRecu& fiche);

    // Column 0 is the caption (sender), 1 to 10 the sub-texts in column order.
    std::string Texte(int colonne) const;
    std::string FichierAffiche() const;

    FaxRecu& Fiche() { return fiche_; }
    const FaxRecu& Fiche() const { return fiche_; }

private:
    FaxRecu fiche_;
    std::array<char, 12> fichier_{};
    unsigned char longueurFichier_ = 0;
};
