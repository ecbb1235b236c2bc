// The history line from hostile fields, read back as a spreadsheet imports a ";" file: as many
// cells as fields, each the field's text, none a formula, all of it valid UTF-8 on one line.
#include "tests/fuzz/Fuzz.h"
#include "tests/support/Csv.h"
#include "transfer/history/LigneCsv.h"
#include "transfer/history/LigneHistorique.h"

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

    // A fax's line from a record of hostile bytes and a hostile reason: one line, every column
    // the heading names, no cell a formula, whatever the result.
    const std::vector<std::string> transfert(champs.begin(), champs.begin() + std::min<std::size_t>(champs.size(), 7));
    const std::vector<std::string> contexte = [&] {
        std::vector<std::string> c = transfert;
        c.resize(7);
        return c;
    }();
    for (const FaxRecu& fiche : Fiches(octets, taille)) {
        for (const IssueFax issue : {IssueFax::Transfere, IssueFax::Reste, IssueFax::DejaPresent}) {
            const FaxHistorique fax{fiche, champs.back(), champs.front(), taille, "", issue, champs.back()};
            for (const std::string& ligneFax : {LigneHistorique(contexte, fax, "déjà dans Telvio"),
                                                LigneRefus(contexte, champs.back())}) {
                Verifier(Utf8Valide(ligneFax), "a history line is not UTF-8");
                const auto lu = ImportTableur(ligneFax + "\r\n");
                Verifier(lu.size() == 1 && lu[0].size() == 17, "a history line has not its 17 cells");
                for (const std::string& cellule : lu[0])
                    Verifier(cellule.empty() || std::string("=+-@\t\r").find(cellule.front()) == std::string::npos,
                             "a history cell starts as a formula");
            }
        }
    }
    return 0;
}
