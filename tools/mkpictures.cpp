// Turns the character maps of app/pictures into the icon and the button bitmaps that the
// resource script takes in: 4-bit pictures on the standard 16-colour palette.
//
//   mkpictures <maps folder> <output folder>
//
// Each map holds one character per pixel; couleurs.txt gives the colour of each character.
// A button map holds the normal image only: the disabled image beside it is derived here.
// Every picture is also drawn at 150 % and 200 % for denser screens (NAME_144.bmp,
// NAME_192.bmp), each map pixel becoming whole pixels, so nothing is stretched at run time.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Couleur {
    int rouge, vert, bleu;
};

// Olive, index 3 of the standard palette: the ground that lets the button face or the desktop show.
constexpr int Transparent = 3;
constexpr int Blanc = 15;
constexpr int Gris = 8;

struct Legende {
    std::vector<Couleur> palette; // 16 entries, by index
    std::map<char, int> index;
};

struct Image {
    int largeur = 0, hauteur = 0;
    std::vector<int> pixels; // palette indexes, top row first

    int& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * largeur + x]; }
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * largeur + x]; }
};

struct Dessin {
    const char* nom;
    int largeur, hauteur; // of the map, i.e. of the normal image
};

// The 32 x 32 icon, with a 16 x 16 drawing of its own for the title bar and the task bar,
// which would otherwise get the large one shrunk to a smudge.
constexpr Dessin Icones[] = {{"MAINICON", 32, 32}, {"MAINICON16", 16, 16}};

// A scale as a fraction, so that 150 % stays exact.
struct Echelle {
    int numerateur, denominateur;
    const char* suffixe; // of the bitmap's file name
};
constexpr Echelle Echelles[] = {{1, 1, ""}, {3, 2, "_144"}, {2, 1, "_192"}};

// The icon's sizes, each from the drawing that scales to it by a whole or a half factor.
struct FormatIcone {
    const char* dessin;
    Echelle echelle;
};
constexpr FormatIcone FormatsIcone[] = {{"MAINICON16", {1, 1, ""}},
                                        {"MAINICON16", {3, 2, ""}},
                                        {"MAINICON", {1, 1, ""}},
                                        {"MAINICON", {3, 2, ""}},
                                        {"MAINICON", {2, 1, ""}}};

// The normal images of the three button pictures.
constexpr Dessin Boutons[] = {{"EXPORT", 48, 16}, {"IMPORT", 48, 16}, {"STARTFAX", 16, 16}};

// Lines of a text file without comments ('#' first) and without the carriage returns of
// a file checked out on Windows.
std::vector<std::string> LignesUtiles(const std::string& chemin) {
    std::ifstream f(chemin);
    if (!f)
        throw std::runtime_error("cannot read " + chemin);
    std::vector<std::string> lignes;
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        if (ligne.empty() || ligne[0] == '#')
            continue;
        lignes.push_back(ligne);
    }
    return lignes;
}

// couleurs.txt: "<character> <index> <red> <green> <blue> <name>", one line per palette entry.
Legende LireLegende(const std::string& chemin) {
    Legende legende;
    legende.palette.assign(16, Couleur{-1, -1, -1});
    for (const std::string& ligne : LignesUtiles(chemin)) {
        std::istringstream champs(ligne);
        std::string caractere;
        int index = -1;
        Couleur c{};
        if (!(champs >> caractere >> index >> c.rouge >> c.vert >> c.bleu) || caractere.size() != 1 || index < 0 ||
            index > 15)
            throw std::runtime_error(chemin + ": bad line: " + ligne);
        legende.palette[index] = c;
        legende.index[caractere[0]] = index;
    }
    for (int i = 0; i < 16; ++i)
        if (legende.palette[i].rouge < 0)
            throw std::runtime_error(chemin + ": palette entry " + std::to_string(i) + " is missing");
    const Couleur olive = legende.palette[Transparent];
    if (olive.rouge != 128 || olive.vert != 128 || olive.bleu != 0)
        throw std::runtime_error(chemin + ": entry 3 must be olive (128, 128, 0)");
    return legende;
}

Image LireCarte(const std::string& chemin, const Legende& legende, const Dessin& dessin) {
    const std::vector<std::string> lignes = LignesUtiles(chemin);
    if (static_cast<int>(lignes.size()) != dessin.hauteur)
        throw std::runtime_error(chemin + ": " + std::to_string(lignes.size()) + " rows, expected " +
                                 std::to_string(dessin.hauteur));
    Image image{dessin.largeur, dessin.hauteur, {}};
    for (int y = 0; y < dessin.hauteur; ++y) {
        const std::string& ligne = lignes[y];
        if (static_cast<int>(ligne.size()) != dessin.largeur)
            throw std::runtime_error(chemin + ": row " + std::to_string(y + 1) + " has " +
                                     std::to_string(ligne.size()) + " pixels, expected " +
                                     std::to_string(dessin.largeur));
        for (char c : ligne) {
            auto trouve = legende.index.find(c);
            if (trouve == legende.index.end())
                throw std::runtime_error(chemin + ": row " + std::to_string(y + 1) + ": no colour for '" +
                                         std::string(1, c) + "'");
            image.pixels.push_back(trouve->second);
        }
    }
    // The button takes the bottom-left pixel as its transparent colour.
    if (image.at(0, image.hauteur - 1) != Transparent)
        throw std::runtime_error(chemin + ": the bottom-left pixel must be the transparent olive");
    return image;
}

// The disabled image keeps the drawing in two tones: light parts white, dark parts grey,
// so that labels, boxes and slots stay apart.
int Eteint(int index, const Legende& legende) {
    if (index == Transparent)
        return Transparent;
    const Couleur c = legende.palette[index];
    const int luminance = (299 * c.rouge + 587 * c.vert + 114 * c.bleu) / 1000;
    return luminance >= 160 ? Blanc : Gris;
}

// Nearest neighbour: at 150 % every other map pixel is drawn twice, so edges stay sharp.
Image Agrandie(const Image& carte, const Echelle& e) {
    Image image{carte.largeur * e.numerateur / e.denominateur, carte.hauteur * e.numerateur / e.denominateur, {}};
    image.pixels.resize(static_cast<std::size_t>(image.largeur) * image.hauteur);
    for (int y = 0; y < image.hauteur; ++y)
        for (int x = 0; x < image.largeur; ++x)
            image.at(x, y) = carte.at(x * e.denominateur / e.numerateur, y * e.denominateur / e.numerateur);
    return image;
}

Image NormalEtEteint(const Image& normal, const Legende& legende) {
    Image double_{normal.largeur * 2, normal.hauteur, {}};
    double_.pixels.resize(static_cast<std::size_t>(double_.largeur) * double_.hauteur);
    for (int y = 0; y < normal.hauteur; ++y)
        for (int x = 0; x < normal.largeur; ++x) {
            double_.at(x, y) = normal.at(x, y);
            double_.at(normal.largeur + x, y) = Eteint(normal.at(x, y), legende);
        }
    return double_;
}

class Octets {
public:
    void u8(unsigned v) { octets_.push_back(static_cast<char>(v & 0xFF)); }
    void u16(unsigned v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    std::size_t taille() const { return octets_.size(); }
    const std::string& texte() const { return octets_; }

private:
    std::string octets_;
};

std::uint32_t OctetsParLigne(int largeur, int bits) {
    return (static_cast<std::uint32_t>(largeur) * bits + 31) / 32 * 4;
}

void EnTeteInfo(Octets& o, int largeur, int hauteur, std::uint32_t tailleImage) {
    o.u32(40);
    o.u32(static_cast<std::uint32_t>(largeur));
    o.u32(static_cast<std::uint32_t>(hauteur));
    o.u16(1); // planes
    o.u16(4); // bits per pixel
    o.u32(0); // BI_RGB
    o.u32(tailleImage);
    o.u32(3780); // 96 dpi
    o.u32(3780);
    o.u32(16);
    o.u32(0);
}

void Palette(Octets& o, const Legende& legende) {
    for (const Couleur& c : legende.palette) {
        o.u8(static_cast<unsigned>(c.bleu));
        o.u8(static_cast<unsigned>(c.vert));
        o.u8(static_cast<unsigned>(c.rouge));
        o.u8(0);
    }
}

// Rows bottom-up, two pixels a byte with the left one in the high nibble, rows padded to 4 bytes.
template <class Index> void Pixels4(Octets& o, const Image& image, Index index) {
    const std::uint32_t parLigne = OctetsParLigne(image.largeur, 4);
    for (int y = image.hauteur - 1; y >= 0; --y) {
        std::uint32_t ecrits = 0;
        for (int x = 0; x < image.largeur; x += 2, ++ecrits) {
            const int gauche = index(image.at(x, y));
            const int droite = x + 1 < image.largeur ? index(image.at(x + 1, y)) : 0;
            o.u8(static_cast<unsigned>(gauche << 4 | droite));
        }
        for (; ecrits < parLigne; ++ecrits)
            o.u8(0);
    }
}

std::string Bitmap(const Image& image, const Legende& legende) {
    const std::uint32_t tailleImage = OctetsParLigne(image.largeur, 4) * image.hauteur;
    const std::uint32_t debut = 14 + 40 + 16 * 4;
    Octets o;
    o.u8('B');
    o.u8('M');
    o.u32(debut + tailleImage);
    o.u32(0);
    o.u32(debut);
    EnTeteInfo(o, image.largeur, image.hauteur, tailleImage);
    Palette(o, legende);
    Pixels4(o, image, [](int i) { return i; });
    return o.texte();
}

// An icon file of 4-bit images. The olive ground goes into each image's AND mask, and its
// colour pixels are black so that the mask alone decides what shows.
std::uint32_t TailleIcone(const Image& image) {
    return 40 + 16 * 4 + (OctetsParLigne(image.largeur, 4) + OctetsParLigne(image.largeur, 1)) * image.hauteur;
}

void ImageIcone(Octets& o, const Image& image, const Legende& legende) {
    const std::uint32_t tailleCouleurs = OctetsParLigne(image.largeur, 4) * image.hauteur;
    const std::uint32_t parLigneMasque = OctetsParLigne(image.largeur, 1);
    const std::uint32_t tailleMasque = parLigneMasque * image.hauteur;
    EnTeteInfo(o, image.largeur, image.hauteur * 2, tailleCouleurs + tailleMasque);
    Palette(o, legende);
    Pixels4(o, image, [](int i) { return i == Transparent ? 0 : i; });
    for (int y = image.hauteur - 1; y >= 0; --y) {
        std::uint32_t ecrits = 0;
        for (int x = 0; x < image.largeur; x += 8, ++ecrits) {
            unsigned octet = 0;
            for (int b = 0; b < 8 && x + b < image.largeur; ++b)
                if (image.at(x + b, y) == Transparent)
                    octet |= 0x80u >> b;
            o.u8(octet);
        }
        for (; ecrits < parLigneMasque; ++ecrits)
            o.u8(0);
    }
}

std::string Icone(const std::vector<Image>& images, const Legende& legende) {
    Octets o;
    o.u16(0);
    o.u16(1); // icon
    o.u16(static_cast<unsigned>(images.size()));
    std::uint32_t position = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const Image& image : images) {
        o.u8(static_cast<unsigned>(image.largeur));
        o.u8(static_cast<unsigned>(image.hauteur));
        o.u8(16);
        o.u8(0);
        o.u16(1);
        o.u16(4);
        o.u32(TailleIcone(image));
        o.u32(position);
        position += TailleIcone(image);
    }
    for (const Image& image : images)
        ImageIcone(o, image, legende);
    return o.texte();
}

void Ecrire(const std::string& chemin, const std::string& octets) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    f.close();
    if (!f)
        throw std::runtime_error("cannot write " + chemin);
}

std::string Dossier(std::string chemin) {
    if (!chemin.empty() && chemin.back() != '/' && chemin.back() != '\\')
        chemin += '/';
    return chemin;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkpictures <maps folder> <output folder>\n";
        return 2;
    }
    try {
        const std::string cartes = Dossier(argv[1]);
        const std::string sortie = Dossier(argv[2]);
        const Legende legende = LireLegende(cartes + "couleurs.txt");
        std::map<std::string, Image> dessinsIcone;
        for (const Dessin& dessin : Icones)
            dessinsIcone[dessin.nom] = LireCarte(cartes + dessin.nom + ".txt", legende, dessin);
        std::vector<Image> icone;
        for (const FormatIcone& taille : FormatsIcone)
            icone.push_back(Agrandie(dessinsIcone.at(taille.dessin), taille.echelle));
        Ecrire(sortie + "MAINICON.ico", Icone(icone, legende));
        for (const Dessin& dessin : Boutons) {
            const Image carte = LireCarte(cartes + dessin.nom + ".txt", legende, dessin);
            for (const Echelle& e : Echelles)
                Ecrire(sortie + dessin.nom + e.suffixe + ".bmp",
                       Bitmap(NormalEtEteint(Agrandie(carte, e), legende), legende));
        }
    } catch (const std::exception& e) {
        std::cerr << "mkpictures: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
