#include "transfer/disks/Direction.h"

#include "transfer/disks/Chemins.h"

Direction SansDirection(const std::string& repFax, char lecteur) {
    Direction d;
    d.RepFax = repFax;
    d.RepDisquette = RacineDe(lecteur);
    return d;
}

Direction DirectionExport(Direction choix) {
    choix.JournalSource = choix.RepFax + NomJournal;
    choix.JournalCible = choix.RepDisquette + NomJournal;
    choix.RepSource = choix.RepFax + SousRepRecus;
    choix.RepCible = choix.RepDisquette;
    return choix;
}

Direction DirectionImport(Direction choix) {
    choix.JournalSource = choix.RepDisquette + NomJournal;
    choix.JournalCible = choix.RepFax + NomJournal;
    choix.RepSource = choix.RepDisquette;
    choix.RepCible = choix.RepFax + SousRepRecus;
    return choix;
}

// With A:, only the capital letter counts: a fax folder written "a:\..." makes an import
// move. Another disk's letter says nothing of the direction: an export to E: copies.
bool Direction::ModeCopie() const {
    if (RepDisquette == "A:\\")
        return !RepCible.empty() && RepCible.front() == 'A';
    return RepCible == RepDisquette;
}

std::string Direction::Lecteur() const {
    return ::Lecteur(RepDisquette);
}

std::string Direction::Lieu(const std::string& chemin) const {
    return ::Lieu(chemin, RepFax);
}

bool Direction::SurDisque(const std::string& chemin) const {
    return !RepDisquette.empty() && ::Lecteur(chemin) == ::Lecteur(RepDisquette);
}
