#include "transfer/NomLibre.h"

#include "journal/Existence.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <windows.h>

namespace {

char Majuscule(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Windows opens a device, not a file, for these names whatever their extension, and also
// takes the superscript digits of Windows-1252 as the digit of COM and LPT.
bool EstNomAppareil(const std::string& nom) {
    std::string base = nom.substr(0, nom.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    std::transform(base.begin(), base.end(), base.begin(), Majuscule);

    constexpr std::array<std::string_view, 4> simples{"CON", "PRN", "AUX", "NUL"};
    if (std::find(simples.begin(), simples.end(), base) != simples.end())
        return true;
    if (base.size() != 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0))
        return false;
    const unsigned char chiffre = static_cast<unsigned char>(base[3]);
    return (chiffre >= '0' && chiffre <= '9') || chiffre == 0xB9 || chiffre == 0xB2 || chiffre == 0xB3;
}

} // namespace

// A name read from a journal must stay a name inside its folder: no path, no wildcard,
// nothing Windows would trim or read as a device.
bool EstNomSimple(const std::string& nom) {
    if (nom.empty() || nom == "." || nom == "..")
        return false;
    constexpr std::string_view interdits = "\\/:<>\"|?*";
    for (const char c : nom) {
        if (static_cast<unsigned char>(c) < 32 || interdits.find(c) != std::string_view::npos)
            return false;
    }
    if (nom.back() == '.' || nom.back() == ' ')
        return false;
    return !EstNomAppareil(nom);
}

std::optional<std::string> NomLibre(const std::string& dossier, const std::string& nom) {
    std::string candidat = nom;
    const std::size_t longueurBase = std::min(nom.find('.'), nom.size());
    while (FichierExiste(dossier + candidat)) {
        // Count the base up by one; each step makes it larger, so the search ends.
        std::size_t c = longueurBase;
        for (;;) {
            if (c == 0)
                return std::nullopt; // carried past the first character, or no base at all
            char& car = candidat[c - 1];
            if (car >= '0' && car <= '8') {
                ++car;
                break;
            }
            if (car == '9') {
                car = '0';
                --c;
                continue;
            }
            car = '0'; // a position not yet counted: no carry
            break;
        }
    }
    return candidat;
}

std::string CleNom(std::string nom) {
    // One table of the code page's capitals, made once: the list makes a key per row.
    static const std::array<char, 256> capitales = [] {
        std::array<char, 256> table;
        for (std::size_t c = 0; c < table.size(); ++c)
            table[c] = static_cast<char>(c);
        CharUpperBuffA(table.data() + 1, static_cast<DWORD>(table.size() - 1));
        return table;
    }();
    for (char& c : nom)
        c = capitales[static_cast<unsigned char>(c)];
    return nom;
}
