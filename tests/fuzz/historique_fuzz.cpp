// The history line from hostile fields, read back as a spreadsheet imports a ";" file: as many
// cells as fields, each the field's text, none a formula, all of it valid UTF-8 on one line.
#include "tests/fuzz/Fuzz.h"
#include "tests/support/Csv.h"
#include "transfer/LigneCsv.h"

#include <string>
#include <vector>

namespace {

bool Utf8Valide(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto o = static_cast<unsigned char>(s[i]);
        const std::size_t n = o < 0x80 ? 1 : (o & 0xE0) == 0xC0 ? 2 : (o & 0xF0) == 0xE0 ? 3 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
    // Fields end at each NUL, as a record's texts do.
    std::vector<std::string> champs(1);
    for (std::size_t i = 0; i < std::min<std::size_t>(taille, 4096); ++i) {
        if (octets[i] == 0)
            champs.emplace_back();
        else
            champs.back() += static_cast<char>(octets[i]);
    }
    const std::string ligne = LigneCsv(champs);
    Verifier(Utf8Valide(ligne), "the line is not UTF-8");
    const auto lignes = ImportTableur(ligne + "\r\n");
    Verifier(lignes.size() == 1, "a field made a line of its own");
    const auto& cellules = lignes[0];
    Verifier(cellules.size() == champs.size(), "a field split or merged");
    for (std::size_t i = 0; i < champs.size(); ++i) {
        const std::string attendu = EnUtf8(champs[i]);
        const std::string& lu = cellules[i];
        Verifier(lu.empty() || std::string("=+-@\t\r").find(lu.front()) == std::string::npos,
                 "a cell starts as a formula");
        Verifier(lu == attendu || lu == "'" + attendu, "a cell is not its field");
    }
    return 0;
}
