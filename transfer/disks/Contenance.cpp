#include "transfer/disks/Contenance.h"

#include "journal/FaxRecu.h"

namespace {

constexpr unsigned long long L = FaxRecu::Longueur;

unsigned long long Unite(unsigned long long grappe) {
    return grappe == 0 ? 1 : grappe;
}

} // namespace

unsigned long long Encombrement(unsigned long long octets, unsigned long long grappe) {
    const unsigned long long u = Unite(grappe);
    return (octets / u + (octets % u != 0)) * u;
}

bool Contenance::Prendre(unsigned long long taille) {
    if (plein_)
        return false;
    // The record goes behind the last whole one (a torn tail is written over).
    const unsigned long long fin = place_.journal / L * L + L;
    const unsigned long long journalAvant = Encombrement(place_.journal, place_.grappe);
    const unsigned long long journalApres = Encombrement(fin, place_.grappe);
    const unsigned long long fichier = Encombrement(taille, place_.grappe);
    const unsigned long long croissance = journalApres > journalAvant ? journalApres - journalAvant : 0;
    if (fichier < taille || fichier > place_.libres || croissance > place_.libres - fichier) {
        plein_ = true;
        return false;
    }
    place_.libres -= fichier + croissance;
    if (fin > place_.journal)
        place_.journal = fin;
    return true;
}

bool ToutTient(std::size_t nombre, unsigned long long octets, const PlaceCible& place) {
    // Each file wastes less than a unit, and the journal grows by the records and at most one
    // unit more than they fill.
    const unsigned long long u = Unite(place.grappe);
    const unsigned long long n = nombre;
    const unsigned long long limite = ~0ULL / 4;
    if (n > limite / (u + L) || octets > limite)
        return false;
    return octets + n * (u + L) + u <= place.libres;
}
