// The record: the text of each column from its field, and the one field that may change.

#include "journal/FaxRecu.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

// Each case sets the one field it is about and leaves the others at the defaults of ChampsFiche. A
// text that fills its field has no NUL to end it, so the reader must stop at the field's width: 21
// bytes for the sender, 12 for the file, 31 for the remark.
TEST(FaxRecu, ShowsEachFieldAsItsColumnText) {
    struct Cas {
        const char* quoi;
        ChampsFiche champs;
        int colonne;
        std::string attendu;
    };
    // A control character turns into the single byte A4, one for one, so CR LF gives two and the
    // length is kept; 7F and 81 count as control characters, while 80, E9 and FF pass. Some texts
    // spell that byte in octal as \244, because a hexadecimal escape would swallow a following "b"
    // or "1" as another digit. Among the speeds only 3 and 5 have a text, and " 9600" is padded to
    // the width of "14400".
    const Cas cas[] = {
        {"sender filling its 21 bytes", ChampsFiche{.emetteur = "ABCDEFGHIJKLMNOPQRSTU"}, FaxRecu::ColEmetteur,
         "ABCDEFGHIJKLMNOPQRSTU"},
        {"sender starting with NUL", ChampsFiche{.emetteur = ""}, FaxRecu::ColEmetteur, ""},
        {"bytes 128 to 255 as they are, a control character made visible",
         ChampsFiche{.emetteur = "\x80\xE9t\xE8\xFF \x01"}, FaxRecu::ColEmetteur, "\x80\xE9t\xE8\xFF \xA4"},
        {"a line break in the sender", ChampsFiche{.emetteur = "Nord\r\nSud\x7F\x81"}, FaxRecu::ColEmetteur,
         "Nord\xA4\xA4Sud\xA4\xA4"},
        {"a tab in the remark", ChampsFiche{.remarque = "a\tb"}, FaxRecu::ColRemarque, "a\244b"},
        {"a line break in the file name", ChampsFiche{.fichier = "FAX\n1.DAT"}, FaxRecu::ColFichier, "FAX\2441.DAT"},
        {"date", ChampsFiche{.date = "31/12/99"}, FaxRecu::ColDate, "31/12/99"},
        {"time with seconds", ChampsFiche{.heure = "23:59:58"}, FaxRecu::ColHeure, "23:59:58"},
        {"short time", ChampsFiche{.heure = "08:05"}, FaxRecu::ColHeure, "08:05"},
        {"file filling its 12 bytes", ChampsFiche{.fichier = "FAX00001.DAT"}, FaxRecu::ColFichier, "FAX00001.DAT"},
        {"empty file name", ChampsFiche{.fichier = ""}, FaxRecu::ColFichier, ""},
        {"pages 0", ChampsFiche{.pages = 0}, FaxRecu::ColPages, "0"},
        {"pages 65535", ChampsFiche{.pages = 65535}, FaxRecu::ColPages, "65535"},
        {"duration", ChampsFiche{.duree = "00:01:10"}, FaxRecu::ColDuree, "00:01:10"},
        {"error 0", ChampsFiche{.codeErreur = 0}, FaxRecu::ColEtat, ""},
        {"error 3", ChampsFiche{.codeErreur = 3}, FaxRecu::ColEtat, "ERR:3"},
        {"error 65535", ChampsFiche{.codeErreur = 65535}, FaxRecu::ColEtat, "ERR:65535"},
        {"resolution 0", ChampsFiche{.resolution = 0}, FaxRecu::ColResol, "Basse"},
        {"resolution 1", ChampsFiche{.resolution = 1}, FaxRecu::ColResol, "Haute"},
        {"resolution 2", ChampsFiche{.resolution = 2}, FaxRecu::ColResol, ""},
        {"resolution 65535", ChampsFiche{.resolution = 65535}, FaxRecu::ColResol, ""},
        {"speed 0", ChampsFiche{.vitesse = 0}, FaxRecu::ColVitesse, ""},
        {"speed 1", ChampsFiche{.vitesse = 1}, FaxRecu::ColVitesse, ""},
        {"speed 2", ChampsFiche{.vitesse = 2}, FaxRecu::ColVitesse, ""},
        {"speed 3", ChampsFiche{.vitesse = 3}, FaxRecu::ColVitesse, " 9600"},
        {"speed 4", ChampsFiche{.vitesse = 4}, FaxRecu::ColVitesse, ""},
        {"speed 5", ChampsFiche{.vitesse = 5}, FaxRecu::ColVitesse, "14400"},
        {"speed 6", ChampsFiche{.vitesse = 6}, FaxRecu::ColVitesse, ""},
        {"speed 65535", ChampsFiche{.vitesse = 65535}, FaxRecu::ColVitesse, ""},
        {"size 0", ChampsFiche{.taille = 0}, FaxRecu::ColTaille, "0"},
        {"size -1", ChampsFiche{.taille = -1}, FaxRecu::ColTaille, "-1"},
        {"largest size", ChampsFiche{.taille = std::numeric_limits<std::int32_t>::max()}, FaxRecu::ColTaille,
         "2147483647"},
        {"most negative size", ChampsFiche{.taille = std::numeric_limits<std::int32_t>::min()}, FaxRecu::ColTaille,
         "-2147483648"},
        {"remark filling its 31 bytes", ChampsFiche{.remarque = "Remarque de trente et un octets"},
         FaxRecu::ColRemarque, "Remarque de trente et un octets"},
        {"empty remark", ChampsFiche{.remarque = ""}, FaxRecu::ColRemarque, ""},
    };
    // The record's other bytes are never NUL, so a text that ran past its field would show.
    for (const auto& c : cas)
        EXPECT_EQ(FaireFiche(c.champs, 3).TexteColonne(c.colonne), c.attendu) << c.quoi;
}

// Sets raw bytes instead of going through FaireFiche, so the offsets and the byte order are
// checked without relying on the helper that builds records for the other tests.
TEST(FaxRecu, ReadsNumbersLittleEndianFromTheirOffsets) {
    FaxRecu fiche;
    // Low byte first, 34 12 is 0x1234 = 4660; read the other way round it would be 0x3412 = 13330.
    fiche.octets[146] = 0x34; // Pages
    fiche.octets[147] = 0x12;
    // FF 01 is 0x01FF = 511, which needs both bytes: the low one alone would show 255.
    fiche.octets[158] = 0xFF; // CodeErreur
    fiche.octets[159] = 0x01;
    // Gives 0x80000000, which is -2147483648 only when the four bytes are taken as a signed 32-bit
    // number.
    const unsigned char taille[] = {0x00, 0x00, 0x00, 0x80};
    for (int i = 0; i < 4; ++i)
        fiche.octets[235 + i] = taille[i];
    EXPECT_EQ(fiche.TexteColonne(FaxRecu::ColPages), "4660");
    EXPECT_EQ(fiche.TexteColonne(FaxRecu::ColEtat), "ERR:511");
    EXPECT_EQ(fiche.TexteColonne(FaxRecu::ColTaille), "-2147483648");
    // The flag is then 0x0100 = 256, so a test of the low byte alone would wrongly leave the
    // record out of the list.
    fiche.octets[191] = 0x00; // Present: only the high byte set
    fiche.octets[192] = 0x01;
    EXPECT_TRUE(fiche.EstListe());
}

TEST(FaxRecu, ListsEveryRecordWhosePresentFlagIsNotZero) {
    // The values 2 and 65535 tell "not zero" apart from "equal to 1".
    const std::pair<std::uint16_t, bool> cas[] = {{0, false}, {1, true}, {2, true}, {65535, true}};
    for (const auto& [present, liste] : cas) {
        ChampsFiche champs;
        champs.present = present;
        EXPECT_EQ(FaireFiche(champs).EstListe(), liste) << present;
    }
}

TEST(FaxRecu, NewFileNameOverwritesOnlyTheFirstBytesOfItsField) {
    struct Cas {
        std::string ancien, nouveau, texte;
    };
    // The new name is written without a terminator. "REC0.DAT" ends properly because it is as long
    // as "RECU.DAT", whose NUL still stands at offset 109 + 8 = 117. A name of 12 characters runs
    // to offset 120, the end of the field, and "ABCDEFGHIJ.TIFF" loses its last three letters
    // there.
    const Cas cas[] = {
        {"FAX00019.DAT", "FAX00020.DAT", "FAX00020.DAT"},
        {"RECU.DAT", "REC0.DAT", "REC0.DAT"},         // the old NUL still ends the text
        {"A.DAT", "ABCDEFGH.TIF", "ABCDEFGH.TIF"},    // 12 characters: no terminator
        {"A.DAT", "ABCDEFGHIJ.TIFF", "ABCDEFGHIJ.T"}, // cut to the field
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nouveau);
        ChampsFiche champs;
        champs.fichier = c.ancien;
        // Kept as the reference for every byte that must not move; the rename is done on a copy.
        const FaxRecu avant = FaireFiche(champs, 5);
        FaxRecu apres = avant;
        apres.EcrireFichier(c.nouveau);
        EXPECT_EQ(apres.Fichier(), c.texte);
        for (std::size_t i = 0; i < FaxRecu::Longueur; ++i) {
            // The changed range follows the length of the text: offsets 109 to 116 for "REC0.DAT",
            // 109 to 120 for a full name. Everything behind it, even inside the field, must still
            // be the old byte.
            const bool nom = i >= 109 && i < 109 + c.texte.size();
            // The cast matters for letters above 127: a signed char would compare as a negative
            // number with the unsigned byte of the record.
            EXPECT_EQ(apres.octets[i], nom ? static_cast<unsigned char>(c.texte[i - 109]) : avant.octets[i])
                << "byte " << i;
        }
    }
}
