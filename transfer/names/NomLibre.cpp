#include "transfer/names/NomLibre.h"

#include "journal/Existence.h"

#include <algorithm>
#include <array>

#include <windows.h>

std::optional<std::string> NomLibre(const std::string& dossier, const std::string& nom) {
    std::string candidat = nom;
    const std::size_t longueurBase = std::min(nom.find('.'), nom.size());
    // A count may reach a name Tramel would then refuse ("COMA.DAT" counts to "COM0.DAT", a
    // device): such a name is passed over like a taken one.
    while (!EstNomDeFax(candidat) || FichierExiste(dossier + candidat)) {
        if (!CompterNom(candidat, longueurBase))
            return std::nullopt;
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
