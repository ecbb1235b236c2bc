// Fills a folder as the fax program would have left it after some years of use: a journal
// "Recu.jrn" of received faxes and, in "Recus\", one small TIFF image per listed fax.
//
//   mkdemo <folder>
//
// The data are always the same. Records are laid out byte by byte here, apart from the
// journal code, so that the demo also shows whether that code reads what the fax program writes.

#include "journal/FaxRecu.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Offsets and widths of the fields of a record.
constexpr std::size_t Emetteur = 1, LEmetteur = 21;
constexpr std::size_t Reserve2 = 22, LReserve2 = 67;
constexpr std::size_t DateRecu = 89, HeureRecu = 99, LDateHeure = 8;
constexpr std::size_t Fichier = 109, LFichier = 12;
constexpr std::size_t Reserve5 = 121, LReserve5 = 25;
constexpr std::size_t Pages = 146, Duree = 148, LDuree = 8;
constexpr std::size_t CodeErreur = 158, Resolution = 160, Vitesse = 162;
constexpr std::size_t Present = 191;
constexpr std::size_t Reserve8 = 193, LReserve8 = 42;
constexpr std::size_t Taille = 235;
constexpr std::size_t Remarque = 252, LRemarque = 31;
static_assert(Remarque + LRemarque == FaxRecu::Longueur);

using Fiche = std::array<unsigned char, FaxRecu::Longueur>;

// Resolution and speed indexes as the fax program numbers them.
constexpr std::uint16_t Basse = 0, Haute = 1;
constexpr std::uint16_t V9600 = 3, V14400 = 5;

struct Recu {
    const char* emetteur;
    const char* numero; // the caller's fax number, kept by the fax program in its own bytes
    const char* date;
    const char* heure;
    std::uint16_t pages;
    std::uint16_t code;
    std::uint16_t resolution;
    std::uint16_t vitesse;
    const char* remarque;
    bool present = true;
};

// In order of reception, as the fax program appends them.
const Recu Recus[] = {
    {"Cabinet Moreau", "04 78 42 17 90", "14/03/96", "09:12", 2, 0, Basse, V9600, ""},
    {"Mairie de Lyon", "04 72 10 30 30", "02/05/96", "14:47", 5, 0, Haute, V9600, "Conseil municipal"},
    {"SARL Dubois et Fils", "04 74 55 21 08", "19/09/96", "11:03:27", 1, 0, Basse, V9600, ""},
    {"Pharmacie du Centre", "04 78 60 12 44", "07/01/97", "08:30", 3, 0, Basse, V9600, "Commande mensuelle"},
    {"Crédit Agricole Rhône", "04 72 52 80 00", "23/04/97", "16:05", 4, 0, Haute, V14400, ""},
    {"Garage Renault Bron", "04 78 26 43 19", "30/06/97", "10:58", 1, 3, Basse, V9600, "Reçu incomplet"},
    {"Notaire Me Lefèvre", "04 78 37 29 61", "12/11/97", "17:22:05", 9, 0, Haute, V14400, "Acte de vente"},
    {"Transports Girard", "04 77 93 14 52", "03/02/98", "07:45", 2, 0, Basse, V9600, ""},
    {"Cabinet Moreau", "04 78 42 17 90", "18/05/98", "15:31", 6, 0, Haute, V14400, "Dossier Lambert"},
    {"Assurances Mercier", "04 72 41 66 23", "09/09/98", "09:09", 3, 0, Basse, V14400, "", false},
    {"Clinique Saint-Jean", "04 78 89 50 11", "21/12/98", "12:14:48", 1, 0, Haute, V14400, ""},
    {"0474632215", "04 74 63 22 15", "11/03/99", "19:40", 1, 12, Basse, V9600, ""},
    {"Imprimerie Rousseau", "04 78 95 03 37", "27/07/99", "10:20", 12, 0, Haute, V14400, "Épreuves catalogue"},
    {"Mairie de Lyon", "04 72 10 30 30", "15/10/99", "11:11", 2, 0, Basse, V14400, ""},
    {"Préfecture du Rhône", "04 72 61 60 60", "30/12/99", "16:59:59", 4, 0, Haute, V14400, "Passage an 2000"},
    {"SARL Dubois et Fils", "04 74 55 21 08", "03/01/00", "08:02", 2, 0, Basse, V14400, "Voeux"},
    {"URSSAF de Lyon", "04 72 60 78 78", "14/02/00", "13:37", 3, 0, Basse, V9600, "Relevé trimestriel"},
    {"Lycée Ampère", "04 78 42 25 09", "06/06/00", "09:48", 1, 0, Haute, V14400, ""},
    {"Ets Bernard & Cie", "04 78 01 44 72", "29/09/00", "18:15", 7, 5, Haute, V9600, "À renvoyer"},
    {"Cabinet Moreau", "04 78 42 17 90", "08/01/01", "10:00:12", 2, 0, Basse, V14400, ""},
    {"La Poste Part-Dieu", "04 72 34 41 00", "22/05/01", "14:26", 1, 0, Basse, V14400, ""},
    {"Expert-Comptable Roux", "04 78 52 97 30", "17/10/01", "11:52", 8, 0, Haute, V14400, "Bilan 2001"},
    {"", "", "04/03/02", "02:13", 1, 9, Basse, V9600, ""},
    {"Boulangerie Petit", "04 78 23 11 86", "25/06/02", "06:41", 1, 0, Basse, V9600, "Commande du samedi"},
    {"Hôpital E. Herriot", "04 72 11 73 11", "13/11/02", "15:08:33", 5, 0, Haute, V14400, ""},
    {"Mairie de Lyon", "04 72 10 30 30", "20/02/03", "10:44", 3, 0, Haute, V14400, "Permis de construire"},
    {"Agence Immo. Fournier", "04 78 62 31 45", "09/07/03", "17:03", 4, 0, Basse, V14400, ""},
    {"SARL Dubois et Fils", "04 74 55 21 08", "01/12/03", "09:27", 2, 0, Basse, V9600, "Facture 2003-118"},
    {"Cabinet Dr Martin", "04 78 54 62 90", "16/04/04", "12:00", 1, 0, Haute, V14400, ""},
    {"Transports Girard", "04 77 93 14 52", "28/09/04", "08:19:40", 11, 0, Haute, V14400, "Livraisons de septembre"},
};

// The fax program's own bytes are whatever its buffers held; a fixed seed keeps them the same
// from one run to the next.
class Hasard {
public:
    unsigned char octet() { return static_cast<unsigned char>(moteur_() >> 24); }
    unsigned entre(unsigned min, unsigned max) { return min + moteur_() % (max - min + 1); }

private:
    std::mt19937 moteur_{19960314u};
};

void Ecrire16(Fiche& fiche, std::size_t offset, std::uint32_t valeur) {
    fiche[offset] = static_cast<unsigned char>(valeur & 0xFF);
    fiche[offset + 1] = static_cast<unsigned char>(valeur >> 8 & 0xFF);
}

void Ecrire32(Fiche& fiche, std::size_t offset, std::uint32_t valeur) {
    Ecrire16(fiche, offset, valeur & 0xFFFF);
    Ecrire16(fiche, offset + 2, valeur >> 16);
}

// A text ends at a NUL when it is shorter than its field; the bytes behind keep what was there.
void EcrireTexte(Fiche& fiche, std::size_t offset, std::size_t largeur, std::string_view texte) {
    if (texte.size() > largeur)
        throw std::logic_error("text too long for its field: " + std::string(texte));
    for (std::size_t i = 0; i < texte.size(); ++i)
        fiche[offset + i] = static_cast<unsigned char>(texte[i]);
    if (texte.size() < largeur)
        fiche[offset + texte.size()] = 0;
}

std::string Nom(int numero) {
    std::string chiffres = std::to_string(numero);
    return "FAX" + std::string(5 - chiffres.size(), '0') + chiffres + ".DAT";
}

// Time on the line: a page takes longer at high resolution and at the lower speed.
std::string DureeDe(const Recu& recu) {
    const unsigned parPage = (recu.resolution == Haute ? 2 : 1) * (recu.vitesse == V14400 ? 21 : 32);
    const unsigned secondes = 18 + recu.pages * parPage;
    auto deux = [](unsigned n) {
        return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    };
    return deux(secondes / 3600) + ":" + deux(secondes / 60 % 60) + ":" + deux(secondes % 60);
}

class Tiff {
public:
    void u16(unsigned v) {
        octets_.push_back(static_cast<char>(v & 0xFF));
        octets_.push_back(static_cast<char>(v >> 8 & 0xFF));
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void octets(const std::vector<unsigned char>& v) { octets_.append(v.begin(), v.end()); }
    std::uint32_t position() const { return static_cast<std::uint32_t>(octets_.size()); }
    void corriger32(std::uint32_t position, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            octets_[position + i] = static_cast<char>(v >> (8 * i) & 0xFF);
    }
    const std::string& texte() const { return octets_; }

private:
    std::string octets_;
};

constexpr int LargeurPage = 240;
constexpr int OctetsParLigne = LargeurPage / 8;

// One page in one bit a pixel, 1 for black: a frame, a letterhead band, lines of "words"
// of random lengths, and as many marks at the bottom as the page's number.
std::vector<unsigned char> DessinerPage(int hauteur, int page, Hasard& hasard) {
    std::vector<unsigned char> bits(static_cast<std::size_t>(hauteur) * OctetsParLigne, 0);
    auto noir = [&](int x, int y) { bits[static_cast<std::size_t>(y) * OctetsParLigne + x / 8] |= 0x80 >> (x % 8); };
    auto pave = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1 && y < hauteur; ++y)
            for (int x = x0; x < x1 && x < LargeurPage; ++x)
                noir(x, y);
    };
    const int echelle = hauteur / 120; // 1 at low resolution, 2 at high
    pave(4, 4, LargeurPage - 4, 5);
    pave(4, hauteur - 5, LargeurPage - 4, hauteur - 4);
    pave(4, 4, 5, hauteur - 4);
    pave(LargeurPage - 5, 4, LargeurPage - 4, hauteur - 4);
    if (page == 1)
        pave(12, 10 * echelle, 12 + static_cast<int>(hasard.entre(70, 140)), 18 * echelle);
    for (int ligne = page == 1 ? 26 : 12; ligne < 104; ligne += 7) {
        int x = 14;
        const int fin = LargeurPage - static_cast<int>(hasard.entre(14, 60));
        while (x < fin) {
            const int mot = static_cast<int>(hasard.entre(6, 26));
            pave(x, ligne * echelle, std::min(x + mot, fin), (ligne + 3) * echelle);
            x += mot + 5;
        }
    }
    for (int i = 0; i < page; ++i)
        pave(LargeurPage - 14 - 6 * i, 110 * echelle, LargeurPage - 10 - 6 * i, 114 * echelle);
    return bits;
}

// A bilevel uncompressed TIFF, one directory a page, the way fax images are kept
// (204 dpi across; 98 dpi down at low resolution, 196 at high).
std::string ImageFax(const Recu& recu, Hasard& hasard) {
    const int hauteur = recu.resolution == Haute ? 240 : 120;
    Tiff t;
    t.u16('I' | 'I' << 8);
    t.u16(42);
    std::uint32_t suivant = t.position();
    t.u32(0);
    for (int page = 1; page <= recu.pages; ++page) {
        const std::uint32_t donnees = t.position();
        const std::vector<unsigned char> bits = DessinerPage(hauteur, page, hasard);
        t.octets(bits);
        const std::uint32_t resolutions = t.position();
        t.u32(204);
        t.u32(1);
        t.u32(recu.resolution == Haute ? 196 : 98);
        t.u32(1);
        t.corriger32(suivant, t.position());
        struct Entree {
            unsigned etiquette, type;
            std::uint32_t nombre, valeur;
        };
        constexpr unsigned Short = 3, Long = 4, Rational = 5;
        const Entree entrees[] = {
            {254, Long, 1, 2}, // a page of a document
            {256, Long, 1, LargeurPage},
            {257, Long, 1, static_cast<std::uint32_t>(hauteur)},
            {258, Short, 1, 1},
            {259, Short, 1, 1}, // no compression
            {262, Short, 1, 0}, // 0 is white
            {266, Short, 1, 1},
            {273, Long, 1, donnees},
            {277, Short, 1, 1},
            {278, Long, 1, static_cast<std::uint32_t>(hauteur)},
            {279, Long, 1, static_cast<std::uint32_t>(bits.size())},
            {282, Rational, 1, resolutions},
            {283, Rational, 1, resolutions + 8},
            {296, Short, 1, 2}, // inches
            {297, Short, 2, static_cast<std::uint32_t>(page - 1) | static_cast<std::uint32_t>(recu.pages) << 16},
        };
        t.u16(static_cast<unsigned>(std::size(entrees)));
        for (const Entree& e : entrees) {
            t.u16(e.etiquette);
            t.u16(e.type);
            t.u32(e.nombre);
            if (e.type == Short && e.nombre == 1) {
                t.u16(e.valeur);
                t.u16(0);
            } else {
                t.u32(e.valeur);
            }
        }
        suivant = t.position();
        t.u32(0);
    }
    return t.texte();
}

Fiche FicheDe(const Recu& recu, const std::string& nom, std::uint32_t taille, Hasard& hasard) {
    Fiche fiche;
    for (unsigned char& o : fiche)
        o = hasard.octet();
    fiche[0] = 0x01;
    EcrireTexte(fiche, Emetteur, LEmetteur, recu.emetteur);
    EcrireTexte(fiche, Reserve2, 20, recu.numero);
    EcrireTexte(fiche, DateRecu, LDateHeure, recu.date);
    EcrireTexte(fiche, HeureRecu, LDateHeure, recu.heure);
    EcrireTexte(fiche, Fichier, LFichier, nom);
    EcrireTexte(fiche, Reserve5, LReserve5, "C:\\TELVIO\\RECUS\\");
    Ecrire16(fiche, Pages, recu.pages);
    EcrireTexte(fiche, Duree, LDuree, DureeDe(recu));
    Ecrire16(fiche, CodeErreur, recu.code);
    Ecrire16(fiche, Resolution, recu.resolution);
    Ecrire16(fiche, Vitesse, recu.vitesse);
    Ecrire16(fiche, Present, recu.present ? 1 : 0);
    EcrireTexte(fiche, Reserve8, 12, recu.code == 0 ? "OK" : "INTERROMPU");
    Ecrire32(fiche, Taille, taille);
    EcrireTexte(fiche, Remarque, LRemarque, recu.remarque);
    return fiche;
}

void EcrireFichier(const std::filesystem::path& chemin, std::string_view octets) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    f.close();
    if (!f)
        throw std::runtime_error("cannot write " + chemin.string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mkdemo <folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path dossier(argv[1]);
        std::filesystem::create_directories(dossier / "Recus");
        Hasard hasard;
        std::string journal;
        int numero = 0;
        for (const Recu& recu : Recus) {
            const std::string nom = Nom(++numero);
            std::uint32_t taille = 0;
            if (recu.present) {
                const std::string image = ImageFax(recu, hasard);
                EcrireFichier(dossier / "Recus" / nom, image);
                taille = static_cast<std::uint32_t>(image.size());
            } else {
                // Deleted in the fax program: its image is gone, its record stays unlisted.
                taille = 7412u * recu.pages;
            }
            const Fiche fiche = FicheDe(recu, nom, taille, hasard);
            journal.append(fiche.begin(), fiche.end());
        }
        EcrireFichier(dossier / "Recu.jrn", journal);
        std::cout << std::size(Recus) << " faxes written to " << dossier.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "mkdemo: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
