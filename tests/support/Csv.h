#pragma once
// Reading back the history file: its lines without the byte-order mark, and the fields of a
// line that holds no quoted field.

#include <string>
#include <vector>

// Lines ended by CR LF; a last line without its end is returned too, so a test sees it.
inline std::vector<std::string> LignesCsv(const std::string& octets) {
    std::vector<std::string> lignes;
    std::size_t debut = octets.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (std::size_t fin; (fin = octets.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
        lignes.push_back(octets.substr(debut, fin - debut));
    if (debut < octets.size())
        lignes.push_back(octets.substr(debut));
    return lignes;
}

inline std::vector<std::string> ChampsCsv(const std::string& ligne) {
    std::vector<std::string> champs(1);
    for (const char c : ligne) {
        if (c == ';')
            champs.emplace_back();
        else
            champs.back() += c;
    }
    return champs;
}
