// The words of a disk that refuses writing, and the sentences joined after a ";" or cut short
// for the history: a capital only where a name asks for one.

#include "transfer/words/Causes.h"
#include "transfer/disks/Direction.h"
#include "transfer/history/LigneHistorique.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

TEST(Causes, AProtectedDiskIsToldWithWhatFreesItsFaxes) {
    struct Cas {
        unsigned long code;
        const char* chemin;
        const char* texte;
    };
    const Cas cas[] = {
        {ERROR_WRITE_PROTECT, "A:\\Recu.jrn",
         "La disquette A est protégée en écriture : ses fax ne pourront en être déplacés qu'une fois son taquet de "
         "protection remis en place"},
        {ERROR_WRITE_PROTECT, "E:\\Recu.jrn",
         "Le disque E est protégé en écriture : ses fax ne pourront en être déplacés qu'une fois sa protection ôtée"},
        {ERROR_ACCESS_DENIED, "A:\\Recu.jrn",
         "Windows refuse l'écriture sur la disquette A (disquette protégée ou journal en lecture seule) : ses fax ne "
         "pourront en être déplacés qu'une fois cette protection ôtée"},
        {ERROR_ACCESS_DENIED, "E:\\Recu.jrn",
         "Windows refuse l'écriture sur le disque E (disque protégé ou journal en lecture seule) : ses fax ne pourront "
         "en être déplacés qu'une fois cette protection ôtée"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteProtection(c.code, c.chemin), c.texte) << c.chemin << " " << c.code;

    // The cause of a refused write names the tab, in words a user reads.
    const Direction importer = DirectionImport(SansDirection("C:\\TELVIO\\", 'A'));
    EXPECT_EQ(CauseEtRemede(ERROR_WRITE_PROTECT, "A:\\Recu.jrn", importer),
              "La disquette A est protégée en écriture : remettez son taquet de protection en place, puis recommencez.");
}

TEST(Causes, ASentenceGoesOnAfterASemicolonWithoutACapitalButNamesKeepTheirs) {
    const std::pair<const char*, const char*> cas[] = {
        {"Aucun fax sélectionné", "aucun fax sélectionné"},
        {"Le disque E a été retiré", "le disque E a été retiré"},
        {"Windows refuse l'écriture", "Windows refuse l'écriture"},
        {"Telvio ne répond pas", "Telvio ne répond pas"},
        {"Win.ini ne donne pas", "Win.ini ne donne pas"},
        {"USB", "USB"},
        {"Windowsien", "windowsien"},
        {"", ""},
        {"3 fax", "3 fax"},
    };
    for (const auto& [texte, suite] : cas)
        EXPECT_EQ(Minuscule(texte), suite) << texte;

    // The history's short reason: the cause's first clause, a capital only for a name.
    EXPECT_EQ(RaisonCourte("Windows refuse l'écriture sur la disquette A : le fichier est en lecture seule."),
              "Windows refuse l'écriture sur la disquette A");
    EXPECT_EQ(RaisonCourte("Le disque E a été retiré ou ne répond plus : remettez-le."),
              "le disque E a été retiré ou ne répond plus");
}

} // namespace
