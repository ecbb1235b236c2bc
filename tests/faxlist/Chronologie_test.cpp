// The date-and-time key, the comparison and the sort, newest first.

#include "faxlist/Chronologie.h"
#include "faxlist/Conversion.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

LigneFax Ligne(const std::string& date, const std::string& heure, const std::string& fichier = "FAX00001.DAT") {
    ChampsFiche champs;
    champs.date = date;
    champs.heure = heure;
    champs.fichier = fichier;
    return LigneFax(FaireFiche(champs));
}

std::vector<std::string> Fichiers(const std::vector<LigneFax>& lignes) {
    std::vector<std::string> noms;
    for (const auto& l : lignes)
        noms.push_back(l.FichierAffiche());
    return noms;
}

std::vector<std::string> Dates(const std::vector<LigneFax>& lignes) {
    std::vector<std::string> dates;
    for (const auto& l : lignes)
        dates.push_back(l.Texte(FaxRecu::ColDate));
    return dates;
}

// The message of the conversion error the key raises, or "" when there is none.
std::string ErreurCle(const LigneFax& ligne) {
    try {
        CleDateHeure(ligne);
    } catch (const EConvertError& e) {
        return e.what();
    }
    return "";
}

std::string MessagePaire(const std::string& paire) {
    return "'" + paire + "' n'est pas une valeur enti\xE8re correcte";
}

} // namespace

TEST(CleDateHeure, ReadsYearMonthDayHourMinuteFromTheirPairs) {
    // 02/03/04 05:06: year 104, month 3, day 2: (((104*13+3)*32+2)*24+5)*60+6.
    EXPECT_EQ(CleDateHeure(Ligne("02/03/04", "05:06")), 62441586);
}

TEST(CleDateHeure, LooksOnlyAtThePairs) {
    struct Cas {
        std::string date, heure, dateEgale, heureEgale;
    };
    const Cas cas[] = {
        {"01-02-03", "10:20", "01/02/03", "10:20"}, // separators are never read
        {"01/02/03", "12:34:56", "01/02/03", "12:34"}, // nor the seconds
        {" 1/ 2/ 3", " 9: 5", "01/02/03", "09:05"},   // a space and a digit read as the digit
        {"+1/+2/+3", "+9:+5", "01/02/03", "09:05"},   // so do a plus sign and a digit
        {"01/02/7", "10:2", "01/02/07", "10:02"},     // a text cut short leaves a one-character pair
        {"01/02/03", "10:$F", "01/02/03", "10:15"},   // "$F" is hexadecimal 15
        {"01/02/03", "10.20", "01/02/03", "10:20"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.date + " " + c.heure);
        EXPECT_EQ(CleDateHeure(Ligne(c.date, c.heure)), CleDateHeure(Ligne(c.dateEgale, c.heureEgale)));
    }
}

TEST(CleDateHeure, FailsOnTheFirstPairThatIsNotANumber) {
    struct Cas {
        std::string date, heure, paire;
    };
    const Cas cas[] = {
        {"ab/cd/ef", "10:20", "ef"}, // the year is read first
        {"ab/cd/03", "10:20", "cd"},
        {"ab/02/03", "10:20", "ab"},
        {"01/02/03", "xx:yy", "xx"},
        {"01/02/03", "10:yy", "yy"},
        {"01/02/03", "9:05", "9:"}, // a digit and a colon
        {"01/02/9 ", "10:20", "9 "}, // a digit followed by a space
        {"1/2/03", "10:20", ""},     // the year pair is empty
        {"", "10:20", ""},
        {"01/02/03", "10:", ""},
        {"01/02/03", "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.date + " " + c.heure);
        EXPECT_EQ(ErreurCle(Ligne(c.date, c.heure)), MessagePaire(c.paire));
    }
}

TEST(ListeCompare, PutsTheLaterKeyFirst) {
    const LigneFax matin = Ligne("05/06/07", "08:30");
    const LigneFax soir = Ligne("05/06/07", "18:30");
    const LigneFax memeMinute = Ligne("05-06-07", "08:30:59");
    EXPECT_EQ(ListeCompare(matin, soir), 1);
    EXPECT_EQ(ListeCompare(soir, matin), -1);
    EXPECT_EQ(ListeCompare(matin, memeMinute), 0);
}

TEST(TrierLignes, ListsYearsBelowNinetyAsTheNextCentury) {
    std::vector<LigneFax> lignes{Ligne("01/01/90", "10:00"), Ligne("31/12/99", "10:00"), Ligne("01/01/00", "10:00"),
                                 Ligne("01/01/89", "10:00")};
    TrierLignes(lignes);
    EXPECT_EQ(Dates(lignes), (std::vector<std::string>{"01/01/89", "01/01/00", "31/12/99", "01/01/90"}));
}

TEST(TrierLignes, PutsTheLaterTimeOfADayFirst) {
    std::vector<LigneFax> lignes{Ligne("05/06/07", "08:30", "MATIN.DAT"), Ligne("05/06/07", "18:30", "SOIR.DAT"),
                                 Ligne("05/06/07", "12:05", "MIDI.DAT")};
    TrierLignes(lignes);
    EXPECT_EQ(Fichiers(lignes), (std::vector<std::string>{"SOIR.DAT", "MIDI.DAT", "MATIN.DAT"}));
}

TEST(TrierLignes, OrdersManyRowsByKeyAndKeepsEachRowOnce) {
    // Few distinct dates, so that many keys are equal and the moves run in long cycles.
    std::vector<LigneFax> lignes;
    unsigned graine = 12345;
    auto hasard = [&graine](unsigned n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 16) % n;
    };
    for (int i = 0; i < 2000; ++i) {
        char date[9], heure[6], fichier[13];
        std::snprintf(date, sizeof date, "%02u/%02u/%02u", 1 + hasard(3), 1 + hasard(2), (85 + hasard(10)) % 100);
        std::snprintf(heure, sizeof heure, "%02u:%02u", hasard(3), hasard(2) * 30);
        std::snprintf(fichier, sizeof fichier, "F%07d.DAT", i);
        lignes.push_back(Ligne(date, heure, fichier));
    }
    std::vector<std::string> avant = Fichiers(lignes);

    TrierLignes(lignes);

    for (std::size_t i = 1; i < lignes.size(); ++i)
        ASSERT_GE(CleDateHeure(lignes[i - 1]), CleDateHeure(lignes[i])) << "at " << i;
    std::vector<std::string> apres = Fichiers(lignes);
    std::sort(avant.begin(), avant.end());
    std::sort(apres.begin(), apres.end());
    EXPECT_EQ(apres, avant);
}

TEST(TrierLignes, NeverComputesAKeyForFewerThanTwoRows) {
    std::vector<LigneFax> vide;
    EXPECT_NO_THROW(TrierLignes(vide));
    std::vector<LigneFax> seule{Ligne("ab/cd/ef", "xx:yy", "SEULE.DAT")};
    EXPECT_NO_THROW(TrierLignes(seule));
    EXPECT_EQ(Fichiers(seule), std::vector<std::string>{"SEULE.DAT"});
}

TEST(TrierLignes, BadDateAmongManyRowsFailsWithEveryRowKept) {
    std::vector<LigneFax> lignes{Ligne("01/01/95", "10:00", "A.DAT"), Ligne("01/01/99", "10:00", "B.DAT"),
                                 Ligne("ab/cd/ef", "10:00", "C.DAT"), Ligne("01/01/97", "10:00", "D.DAT"),
                                 Ligne("01/01/96", "10:00", "E.DAT")};
    try {
        TrierLignes(lignes);
        FAIL() << "sorted a date that is not a number";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), MessagePaire("ef"));
    }
    EXPECT_EQ(Fichiers(lignes), (std::vector<std::string>{"A.DAT", "B.DAT", "C.DAT", "D.DAT", "E.DAT"}));
}

// The history writes the year the list orders by: one century rule for both.
TEST(DateQuatreChiffres, GivesTheCenturyTheOrderingUses) {
    const std::pair<const char*, const char*> cas[] = {
        {"12/05/98", "12/05/1998"}, {"01/01/90", "01/01/1990"}, {"31/12/89", "31/12/2089"},
        {"02/01/07", "02/01/2007"}, {"29/02/00", "29/02/2000"},
        // Not a day/month/two-digit-year date: left as the record has it.
        {"12/05/1998", "12/05/1998"}, {"-1/05/98", "-1/05/1998"}, {"12/05/9x", "12/05/9x"}, {"", ""},
        {"12-05-98", "12-05-98"},
    };
    for (const auto& [date, attendue] : cas) {
        EXPECT_EQ(DateQuatreChiffres(date), attendue) << date;
        if (std::string(attendue).size() == 10 && std::string(date).size() == 8 && date[0] != '-') {
            // Ordered by the same year: a later four-digit year is a later key.
            const auto cle = CleDateHeure(Ligne(date, "00:00"));
            const auto avant = CleDateHeure(Ligne("01/01/90", "00:00"));
            EXPECT_EQ(cle >= avant, std::string(attendue).substr(6) >= "1990") << date;
        }
    }
}
