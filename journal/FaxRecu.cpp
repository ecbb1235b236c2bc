#include "journal/FaxRecu.h"

#include "journal/TexteVisible.h"

#include <algorithm>
#include <cstring>

const std::array<std::string_view, 2> TexteResolution = {"Basse", "Haute"};
const std::array<std::string_view, 6> TexteVitesse = {"", "", "", " 9600", "", "14400"};

namespace {

// Offsets and widths of the interpreted fields; every other byte is the fax program's.
struct Champ {
    std::size_t offset;
    std::size_t largeur;
};
constexpr Champ ChampEmetteur{1, 21};
constexpr Champ ChampDateRecu{89, 8};
constexpr Champ ChampHeureRecu{99, 8};
constexpr Champ ChampFichier{109, 12};
constexpr std::size_t ChampPages = 146;
constexpr Champ ChampDuree{148, 8};
constexpr std::size_t ChampCodeErreur = 158;
constexpr std::size_t ChampResolution = 160;
constexpr std::size_t ChampVitesse = 162;
constexpr std::size_t ChampPresent = 191;
constexpr std::size_t ChampTaille = 235;
constexpr Champ ChampRemarque{252, 31};

static_assert(ChampRemarque.offset + ChampRemarque.largeur == FaxRecu::Longueur);

std::string Texte(const std::array<unsigned char, FaxRecu::Longueur>& octets, Champ c) {
    const auto debut = octets.begin() + c.offset;
    const auto fin = std::find(debut, debut + c.largeur, 0);
    return std::string(debut, fin);
}

std::uint16_t Mot(const std::array<unsigned char, FaxRecu::Longueur>& octets, std::size_t offset) {
    return static_cast<std::uint16_t>(octets[offset] | (octets[offset + 1] << 8));
}

template <std::size_t N> std::string Entree(const std::array<std::string_view, N>& table, std::uint16_t index) {
    return index < N ? std::string(table[index]) : std::string();
}

} // namespace

std::string FaxRecu::Emetteur() const {
    return TexteVisible(Texte(octets, ChampEmetteur));
}
std::string FaxRecu::DateRecu() const {
    return TexteVisible(Texte(octets, ChampDateRecu));
}
std::string FaxRecu::HeureRecu() const {
    return TexteVisible(Texte(octets, ChampHeureRecu));
}
std::string FaxRecu::Fichier() const {
    return Texte(octets, ChampFichier);
}
std::string FaxRecu::Duree() const {
    return TexteVisible(Texte(octets, ChampDuree));
}
std::string FaxRecu::Remarque() const {
    return TexteVisible(Texte(octets, ChampRemarque));
}

std::uint16_t FaxRecu::Pages() const {
    return Mot(octets, ChampPages);
}
std::uint16_t FaxRecu::CodeErreur() const {
    return Mot(octets, ChampCodeErreur);
}
std::uint16_t FaxRecu::Resolution() const {
    return Mot(octets, ChampResolution);
}
std::uint16_t FaxRecu::Vitesse() const {
    return Mot(octets, ChampVitesse);
}
std::uint16_t FaxRecu::Present() const {
    return Mot(octets, ChampPresent);
}

std::int32_t FaxRecu::Taille() const {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;)
        v = (v << 8) | octets[ChampTaille + i];
    return static_cast<std::int32_t>(v); // two's complement since C++20
}

std::string FaxRecu::TexteColonne(int colonne) const {
    switch (colonne) {
    case ColEmetteur:
        return Emetteur();
    case ColDate:
        return DateRecu();
    case ColHeure:
        return HeureRecu();
    case ColFichier:
        return TexteVisible(Fichier());
    case ColPages:
        return std::to_string(Pages());
    case ColDuree:
        return Duree();
    case ColEtat:
        return CodeErreur() == 0 ? std::string() : "ERR:" + std::to_string(CodeErreur());
    case ColResol:
        return Entree(TexteResolution, Resolution());
    case ColVitesse:
        return Entree(TexteVitesse, Vitesse());
    case ColTaille:
        return std::to_string(Taille());
    case ColRemarque:
        return Remarque();
    default:
        return std::string();
    }
}

void FaxRecu::EcrireFichier(std::string_view nom) {
    // The bytes behind the name are the fax program's: the old NUL, if any, still ends the text.
    std::memcpy(octets.data() + ChampFichier.offset, nom.data(), std::min(nom.size(), ChampFichier.largeur));
}
