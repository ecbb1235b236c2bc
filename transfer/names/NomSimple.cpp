#include "transfer/names/NomSimple.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

char Majuscule(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Windows opens a device, not a file, for these names whatever their extension (the
// console's two halves and DOS's clock too), and also takes the superscript digits of
// Windows-1252 as the digit of COM and LPT.
bool EstNomAppareil(const std::string& nom) {
    std::string base = nom.substr(0, nom.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    std::transform(base.begin(), base.end(), base.begin(), Majuscule);

    constexpr std::array<std::string_view, 7> simples{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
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

bool EstNomDeJournal(const std::string& nom) {
    // The journal's name and its temporary files' ("Recu.$" and two counting characters).
    constexpr std::string_view journal = "RECU.JRN";
    if (nom.size() != journal.size())
        return false;
    std::string cle = nom;
    std::transform(cle.begin(), cle.end(), cle.begin(), Majuscule);
    if (cle == journal)
        return true;
    const auto compte = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); };
    return cle.compare(0, 6, "RECU.$") == 0 && compte(cle[6]) && compte(cle[7]);
}

bool EstNomDeFax(const std::string& nom) {
    return EstNomSimple(nom) && !EstNomDeJournal(nom);
}

bool CompterNom(std::string& candidat, std::size_t longueurBase) {
    // Count the base up by one; each step makes it larger, so a search ends.
    std::size_t c = std::min(longueurBase, candidat.size());
    for (;;) {
        if (c == 0)
            return false; // carried past the first character, or no base at all
        char& car = candidat[c - 1];
        if (car >= '0' && car <= '8') {
            ++car;
            return true;
        }
        if (car == '9') {
            car = '0';
            --c;
            continue;
        }
        car = '0'; // a position not yet counted: no carry
        return true;
    }
}
