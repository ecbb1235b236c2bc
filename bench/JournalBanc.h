#pragma once
// The benchmarks' journals: plausible records, written in blocks.

#include "journal/FaxRecu.h"
#include "journal/Poignee.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace banc {

struct Hasard {
    std::uint32_t etat;
    unsigned operator()(unsigned n) {
        etat = etat * 1664525u + 1013904223u;
        return (etat >> 8) % n;
    }
};

inline void PoserTexte(unsigned char* fiche, std::size_t offset, std::size_t largeur, const char* texte) {
    const std::size_t n = std::min(largeur, std::strlen(texte));
    std::memcpy(fiche + offset, texte, n);
    if (n < largeur)
        fiche[offset + n] = 0;
}

inline void PoserEntier(unsigned char* fiche, std::size_t offset, std::size_t largeur, std::uint32_t valeur) {
    for (std::size_t i = 0; i < largeur; ++i)
        fiche[offset + i] = static_cast<unsigned char>(valeur >> (8 * i));
}

// One record as the fax program writes them: dates over 1990-2025 in any order, as the
// journals of a merged floppy and fax folder look; 2 % of them no longer listed.
inline void FaireFiche(unsigned char* fiche, unsigned numero, Hasard& hasard) {
    static const char* const emetteurs[] = {"Dupont SA",    "Martin & Fils",     "Garage Petit",     "Mairie de Vals",
                                            "Cabinet Roux", "+33 4 75 12 34 56", "Transports Girard"};
    for (std::size_t i = 0; i < FaxRecu::Longueur; ++i)
        fiche[i] = static_cast<unsigned char>(hasard(256));
    char texte[32];
    PoserTexte(fiche, 1, 21, emetteurs[hasard(std::size(emetteurs))]);
    const unsigned annee = (90 + hasard(36)) % 100;
    std::snprintf(texte, sizeof texte, "%02u/%02u/%02u", 1 + hasard(28), 1 + hasard(12), annee);
    PoserTexte(fiche, 89, 8, texte);
    std::snprintf(texte, sizeof texte, "%02u:%02u:%02u", hasard(24), hasard(60), hasard(60));
    PoserTexte(fiche, 99, 8, texte);
    std::snprintf(texte, sizeof texte, "F%07u.TIF", numero % 10000000);
    PoserTexte(fiche, 109, 12, texte);
    PoserEntier(fiche, 146, 2, 1 + hasard(12));
    std::snprintf(texte, sizeof texte, "00:%02u:%02u", hasard(10), hasard(60));
    PoserTexte(fiche, 148, 8, texte);
    PoserEntier(fiche, 158, 2, hasard(10) == 0 ? 1 + hasard(20) : 0);
    PoserEntier(fiche, 160, 2, hasard(2));
    PoserEntier(fiche, 162, 2, hasard(6));
    PoserEntier(fiche, 191, 2, hasard(50) == 0 ? 0 : 1);
    PoserEntier(fiche, 235, 4, 20000 + hasard(400000));
    PoserTexte(fiche, 252, 31, hasard(4) == 0 ? "A rappeler" : "");
}

inline void EcrireJournal(const std::string& chemin, unsigned nombre) {
    Poignee f(CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (f.Get() == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + chemin);
    Hasard hasard{nombre};
    std::vector<unsigned char> tampon(4096 * FaxRecu::Longueur);
    for (unsigned fait = 0; fait < nombre;) {
        const unsigned lot = std::min(nombre - fait, 4096u);
        for (unsigned i = 0; i < lot; ++i)
            FaireFiche(tampon.data() + i * FaxRecu::Longueur, fait + i, hasard);
        const DWORD octets = static_cast<DWORD>(lot * FaxRecu::Longueur);
        DWORD ecrits = 0;
        if (!WriteFile(f.Get(), tampon.data(), octets, &ecrits, nullptr) || ecrits != octets)
            throw std::runtime_error("cannot write " + chemin);
        fait += lot;
    }
}

} // namespace banc
