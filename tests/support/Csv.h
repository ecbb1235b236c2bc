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

// The whole file as a spreadsheet imports a ";" file: rows of cells, a quoted cell keeping its
// ";", its doubled quotes as one and its line ends.
inline std::vector<std::vector<std::string>> ImportTableur(const std::string& octets) {
    std::vector<std::vector<std::string>> lignes;
    std::vector<std::string> cellules(1);
    bool citee = false;
    for (std::size_t i = octets.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; i < octets.size(); ++i) {
        const char c = octets[i];
        if (citee) {
            if (c == '"' && i + 1 < octets.size() && octets[i + 1] == '"')
                cellules.back() += octets[++i];
            else if (c == '"')
                citee = false;
            else
                cellules.back() += c;
        } else if (c == '"') {
            citee = true;
        } else if (c == ';') {
            cellules.emplace_back();
        } else if (c == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n') {
            lignes.push_back(cellules);
            cellules.assign(1, "");
            ++i;
        } else {
            cellules.back() += c;
        }
    }
    if (cellules.size() > 1 || !cellules[0].empty())
        lignes.push_back(cellules);
    return lignes;
}
