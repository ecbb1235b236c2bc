#pragma once
// One received fax as the fax program records it: 283 bytes, read and written whole.
// Only the fields below are interpreted; every other byte is carried as it was read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class FaxRecu {
public:
    static constexpr std::size_t Longueur = 283;

    // Columns of the list, in order; TexteColonne gives what each one shows.
    enum Colonne { ColEmetteur, ColDate, ColHeure, ColFichier, ColPages, ColDuree,
                   ColEtat, ColResol, ColVitesse, ColTaille, ColRemarque, NbColonnes };

    std::array<unsigned char, Longueur> octets{};

    // Character fields: the bytes up to the first NUL, or the whole width. Those only shown
    // have their control characters made visible (TexteVisible); Fichier is a name to open
    // and stays as written.
    std::string Emetteur() const;
    std::string DateRecu() const;
    std::string HeureRecu() const;
    std::string Fichier() const;
    std::string Duree() const;
    std::string Remarque() const;

    std::uint16_t Pages() const;
    std::uint16_t CodeErreur() const;
    std::uint16_t Resolution() const;
    std::uint16_t Vitesse() const;
    std::uint16_t Present() const;
    std::int32_t Taille() const;

    bool EstListe() const { return Present() != 0; }

    // The text the list shows for a column.
    std::string TexteColonne(int colonne) const;

    // Writes the name over the first bytes of Fichier; nothing else changes, no NUL added.
    // Names longer than the field are cut to its 12 bytes.
    void EcrireFichier(std::string_view nom);
};

static_assert(sizeof(FaxRecu) == FaxRecu::Longueur, "a journal record is exactly 283 bytes");

// Lookup tables of the resolution and speed indexes; larger indexes show an empty cell.
extern const std::array<std::string_view, 2> TexteResolution;
extern const std::array<std::string_view, 6> TexteVitesse;
