// The user's guide quotes the program's own words: each text below, as the program makes it,
// stands in the guide whole, so that a change of one without the other fails here.

#include "transfer/words/Bilan.h"
#include "transfer/words/Causes.h"
#include "transfer/disks/Direction.h"
#include "transfer/words/Resume.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// The guide's text as a reader sees it, in the program's code page: entities and tags out,
// every run of blanks one space.
std::string TexteGuide() {
    std::string chemin = "Z:" TRAMEL_GUIDE;
    for (char& c : chemin)
        if (c == '/')
            c = '\\';
    const std::string utf8 = LireOctets(chemin);
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring large(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), large.data(), n);
    const int m = WideCharToMultiByte(1252, 0, large.data(), n, nullptr, 0, nullptr, nullptr);
    std::string brut(static_cast<std::size_t>(m), '\0');
    WideCharToMultiByte(1252, 0, large.data(), n, brut.data(), m, nullptr, nullptr);

    std::string texte;
    bool balise = false;
    for (std::size_t i = 0; i < brut.size(); ++i) {
        if (brut.compare(i, 6, "&nbsp;") == 0) {
            i += 5;
            brut[i] = ' ';
        } else if (brut.compare(i, 4, "&lt;") == 0 || brut.compare(i, 4, "&gt;") == 0) {
            texte += brut[i + 1] == 'l' ? '<' : '>';
            i += 3;
            continue;
        }
        const char c = brut[i];
        if (c == '<')
            balise = true;
        else if (c == '>')
            balise = false;
        else if (!balise) {
            const bool blanc = c == ' ' || c == '\n' || c == '\r' || c == '\t';
            if (!blanc || (!texte.empty() && texte.back() != ' '))
                texte += blanc ? ' ' : c;
        }
    }
    return texte;
}

FaxNomme Fax(int i, std::string nouveau = {}) {
    const std::string n = std::to_string(i);
    return {"Emetteur " + n, "0" + n + "/03/04", "10:2" + n, "FAX0000" + n + ".DAT", std::move(nouveau)};
}

TEST(Guide, QuotesTheProgramsOwnWords) {
    const std::string guide = TexteGuide();
    ASSERT_GT(guide.size(), 1000u) << "the guide was read";
    const Direction versTelvio = DirectionImport(SansDirection("C:\\TELVIO\\", 'A'));

    BilanTransfert deja;
    deja.portes = {Fax(1), Fax(2), Fax(3)};
    deja.dejaSurCible = {Fax(4)};
    BilanTransfert renommes;
    renommes.portes = {Fax(1, "FAX00011.DAT"), Fax(2), Fax(3, "FAX00013.DAT"), Fax(4)};
    const SensTransfert exporter{true, "dans Telvio", "sur la disquette A", true};
    const SensTransfert importer{false, "sur la disquette A", "dans Telvio", true};

    const std::string refus = CauseEtRemede(ERROR_ACCESS_DENIED, "A:\\Recu.jrn", versTelvio);
    const std::string textes[] = {
        TexteResume(3, 412 * 1024, 1468006, "A:\\", 3),
        TexteResume(33, 1001ull * 1024 * 1024, 1457664, "A:\\", 2),
        TexteFait(deja, exporter, "10:42"),
        TexteFait(renommes, importer, "10:42"),
        TexteProtection(ERROR_WRITE_PROTECT, "A:\\Recu.jrn"),
        CauseEtRemede(ERROR_WRITE_PROTECT, "A:\\Recu.jrn", versTelvio),
        // Its first part: "Windows refuse l'écriture sur la disquette A : ... protégé en écriture".
        refus.substr(0, refus.find(" ; ")),
    };
    for (const std::string& texte : textes)
        EXPECT_NE(guide.find(texte), std::string::npos) << "the guide does not quote: " << texte;
    EXPECT_EQ(guide.find("octets transportés"), std::string::npos) << "the band shows no bytes carried";
    EXPECT_EQ(guide.find("TELVIO"), std::string::npos) << "the fax program is Telvio in a sentence";
}

} // namespace
