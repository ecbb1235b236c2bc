// Free names in a target folder, and the names a journal may hand to the file functions.

#include "transfer/names/NomLibre.h"
#include "transfer/names/TypeFichier.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Checks the rules for file names with tables of names and expected answers. NomLibre runs against
// real files in a temporary folder and must give the asked name, the next one its count reaches,
// or nothing. EstNomSimple and EstNomDeFax judge the text of a name alone: whether it is a plain
// file name, then whether it can be that of a fax. TypeExecutable and TypeFichier go by the
// extension left once trailing dots and spaces are dropped.
struct CasNomLibre {
    std::vector<std::string> pris;
    std::string nom;
    std::string libre;
};

TEST(NomLibre, CountsTheBaseUpUntilNoFileHoldsTheName) {
    // The count runs in the part before the first dot, from its last character leftwards. A digit
    // goes up by one, a 9 becomes 0 and carries, and any other character reached becomes 0 and
    // ends the carry: in REC9 the 9 gives 0, then the C gives 0, hence RE00. The length stays the
    // same. COMA would become COM0, and as COM0 to COM9 are all passed over, the next carry makes
    // it CO00.
    const CasNomLibre cas[] = {
        {{}, "FAX00019.DAT", "FAX00019.DAT"},
        {{"FAX00019.DAT"}, "FAX00019.DAT", "FAX00020.DAT"},
        {{"FAX00019.DAT", "FAX00020.DAT"}, "FAX00019.DAT", "FAX00021.DAT"},
        {{"FAX099.DAT"}, "FAX099.DAT", "FAX100.DAT"},
        {{"RECU.DAT"}, "RECU.DAT", "REC0.DAT"},
        {{"RECU.DAT", "REC0.DAT"}, "RECU.DAT", "REC1.DAT"},
        {{"REC9.DAT"}, "REC9.DAT", "RE00.DAT"},
        {{"FAX123"}, "FAX123", "FAX124"},
        {{"A.B.DAT"}, "A.B.DAT", "0.B.DAT"},
        // a letter turns into "0" only when the count reaches it
        {{"RECU.DAT", "REC0.DAT", "REC1.DAT", "REC2.DAT", "REC3.DAT", "REC4.DAT", "REC5.DAT", "REC6.DAT",
          "REC7.DAT", "REC8.DAT", "REC9.DAT"},
         "RECU.DAT", "RE00.DAT"},
        {{"FAX\xE9.DAT"}, "FAX\xE9.DAT", "FAX0.DAT"},
        {{"A 9.X"}, "A 9.X", "A00.X"},
        // a count that reaches a device name passes over it: COM0..COM9 and LPT0..LPT9 are devices
        {{"COMA.DAT"}, "COMA.DAT", "CO00.DAT"},
        {{"LPTX"}, "LPTX", "LP00"},
        {{"COMA.DAT", "CO00.DAT"}, "COMA.DAT", "CO01.DAT"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The answer depends on what the folder holds, so each case has a folder of its own.
        DossierTemporaire dossier;
        for (const auto& nom : c.pris)
            EcrireOctets(dossier.Chemin() + nom, "pris");
        EXPECT_EQ(NomLibre(dossier.Chemin(), c.nom), c.libre);
    }
}

TEST(NomLibre, ANameHeldByASubFolderIsFree) {
    DossierTemporaire dossier;
    // Asserted because an empty folder gives the same answer: without the sub-folder the test
    // would pass and prove nothing.
    ASSERT_TRUE(CreateDirectoryA((dossier.Chemin() + "FAX00019.DAT").c_str(), nullptr));
    EXPECT_EQ(NomLibre(dossier.Chemin(), "FAX00019.DAT"), "FAX00019.DAT");
}

// The asked name comes back unchanged, as from an empty folder, so getting a name does not prove
// that the folder exists.
TEST(NomLibre, AFolderThatCannotBeSearchedHoldsNoName) {
    DossierTemporaire dossier;
    EXPECT_EQ(NomLibre(dossier.Chemin() + "absent\\", "FAX00019.DAT"), "FAX00019.DAT");
}

TEST(NomLibre, GivesNoNameWhenTheCountWouldOutgrowTheName) {
    // 999 would need a fourth digit and 9 a second one, while .DAT has nothing before its dot to
    // count in. X9 goes on to 00, finds each name up to 99 held, and would then need a third
    // character.
    const CasNomLibre cas[] = {
        {{"999.DAT"}, "999.DAT", ""},
        {{"9"}, "9", ""},
        {{".DAT"}, ".DAT", ""},
        {{"X9", "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
          "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34",
          "35", "36", "37", "38", "39", "40", "41", "42", "43", "44", "45", "46", "47", "48", "49", "50", "51", "52",
          "53", "54", "55", "56", "57", "58", "59", "60", "61", "62", "63", "64", "65", "66", "67", "68", "69", "70",
          "71", "72", "73", "74", "75", "76", "77", "78", "79", "80", "81", "82", "83", "84", "85", "86", "87", "88",
          "89", "90", "91", "92", "93", "94", "95", "96", "97", "98", "99"},
         "X9", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierTemporaire dossier;
        for (const auto& nom : c.pris)
            EcrireOctets(dossier.Chemin() + nom, "pris");
        // Having no name to give is told by an empty optional, which a caller has to test before
        // using the result.
        EXPECT_EQ(NomLibre(dossier.Chemin(), c.nom), std::nullopt);
    }
}

TEST(EstNomSimple, RefusesPathsWildcardsDevicesAndNamesWindowsWouldTrim) {
    // A device name is refused in any case and with any extension, even when a space comes before
    // the dot as in "CON .DAT". The literal after \x01 is split because the b would otherwise be
    // read as one more hexadecimal digit, and the zero byte is added through a std::string because
    // a plain literal would end there.
    const std::string refuses[] = {
        "", ".", "..", "..\\x.dat", "a\\b", "a/b", "A:B", "*.*", "FAX?.DAT", "a<b", "a>b", "a|b", "a\"b",
        std::string("a\x01" "b.DAT"), "a\tb", std::string(1, '\0') + "x", "a.", "a ", "FAX.DAT.",
        "CON", "con", "CON.DAT", "Nul.txt", "PRN", "AUX.X.Y", "COM1", "com9.dat", "LPT1.TXT", "lpt9", "CON .DAT",
        "COM\xB9.DAT", "CONIN$", "conout$", "CONOUT$.DAT", "Clock$", "CLOCK$.TIF"};
    for (const auto& nom : refuses)
        EXPECT_FALSE(EstNomSimple(nom)) << '"' << nom << '"';
}

TEST(EstNomDeFax, TheJournalAndItsRewritesTemporaryFilesAreNoFaxInAnyCase) {
    // The temporary form is Recu.$ followed by exactly two letters or digits: $00 and $A7 match,
    // while $0 is too short and $0! has a wrong character, so both count as fax names. CON.DAT is
    // refused for being a device, not for resembling the journal.
    const std::pair<std::string, bool> cas[] = {
        {"Recu.jrn", false}, {"RECU.JRN", false}, {"recu.JRN", false}, {"Recu.$00", false}, {"recu.$zz", false},
        {"RECU.$A7", false}, {"CON.DAT", false},  {"Recu.jrn2", true},  {"Recu.$0", true},   {"Recu.$0!", true},
        {"Rec.jrn", true},   {"RECU.DAT", true},  {"FAX00001.DAT", true}};
    for (const auto& [nom, fax] : cas)
        EXPECT_EQ(EstNomDeFax(nom), fax) << '"' << nom << '"';
}

TEST(EstNomSimple, AcceptsPlainNames) {
    // Near misses of the refused names: COM10 has two digits, LPT and COMX have none, and CONIN
    // and CLOCK lack their $. A space or two dots inside a name are accepted, since only those at
    // its end are trimmed by Windows.
    const std::string admis[] = {"FAX00001.DAT", "COM10.DAT", "CONSOLE.DAT", "LPT.DAT", "COMX", "AUXI", "CONIN",
                                 "CON$.DAT", "CLOCK.DAT",
                                 "a b.dat",      ".DAT",      "A.B.DAT",     "\xE9t\xE9.TIF", "x..dat"};
    for (const auto& nom : admis)
        EXPECT_TRUE(EstNomSimple(nom)) << '"' << nom << '"';
}

} // namespace

namespace {

TEST(TypeFichier, WhatWindowsWouldRunIsKnownByItsRealTypeWhateverTheCase) {
    // Only the last extension counts, so FAX.DAT.BAT is executable and FAX.BAT.DAT is not.
    // "LIRE.BAT. ." is still a BAT, because Windows drops the dots and spaces at the end when it
    // opens the file. A name without a dot, such as BAT, has no type at all.
    const std::pair<const char*, bool> cas[] = {
        {"LIRE.BAT", true},
        {"lire.bat", true},
        {"Lire.CmD", true},
        {"SETUP.EXE", true},
        {"FAX.COM", true},
        {"ECRAN.SCR", true},
        {"PANNEAU.CPL", true},
        {"BIB.DLL", true},
        {"A.VBS", true},
        {"A.JS", true},
        {"A.WSF", true},
        {"A.PS1", true},
        {"FAX.LNK", true},
        {"SITE.URL", true},
        {"PAGE.HTA", true},
        {"MAJ.MSI", true},
        {"MAJ.MSP", true},
        {"CLES.REG", true},
        {"AIDE.CHM", true},
        {"SETUP.INF", true},
        // script, package and disk-image types the system's own check may not flag
        {"outil.py", true},
        {"OUTIL.PYW", true},
        {"A.PYZ", true},
        {"MODULE.PSM1", true},
        {"APPLI.JAR", true},
        {"LANCER.JNLP", true},
        {"PAQUET.MSIX", true},
        {"PAQUET.APPX", true},
        {"PAQUET.APPXBUNDLE", true},
        {"MAJ.MSU", true},
        {"APPLI.APPLICATION", true},
        {"REGLAGE.SETTINGCONTENT-MS", true},
        {"DISQUE.ISO", true},
        {"DISQUE.IMG", true},
        {"DISQUE.VHD", true},
        {"DISQUE.VHDX", true},
        {"A.LIBRARY-MS", true},
        {"A.SEARCH-MS", true},
        {"SITE.WEBSITE", true},
        {"MACRO.XLL", true},
        {"PAGE.MHT", true},
        {"PAGE.MHTML", true},
        {"BASE.MDB", true},
        {"CERTIF.CER", true},
        {"FAX.DAT.BAT", true},
        {"LIRE.BAT. .", true},
        {"X.{20D04FE0-3AEA-1069-A2D8-08002B30309D}", true},
        {"FAX00001.DAT", false},
        {"FAX00001.TIF", false},
        {"PAGE.PDF", false},
        {"PAGE.JPG", false},
        {"FAX.PNG", false},
        {"FAX.TXT", false},
        {"FAX.PY.DAT", false},
        {"ISO", false},
        {"LIRE", false},
        {"BAT", false},
        {"FAX.BAT.DAT", false},
        {"BATCH.TXT", false},
        {".", false},
        {"", false},
    };
    for (const auto& [nom, executable] : cas)
        EXPECT_EQ(TypeExecutable(nom), executable) << nom;
    // The type comes back in capitals and without its dot, so callers can compare it directly.
    EXPECT_EQ(TypeFichier("Lire.Bat. "), "BAT");
    EXPECT_EQ(TypeFichier("SANS"), "");
}

} // namespace
