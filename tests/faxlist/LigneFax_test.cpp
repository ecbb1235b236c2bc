// A row: the texts of its record as they were when it was made, and the record itself.

#include "faxlist/LigneFax.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <string>

TEST(LigneFax, ShowsTheSenderAsCaptionAndTheFieldTextsInColumnOrder) {
    ChampsFiche champs;
    champs.emetteur = "Martin & Fils";
    champs.date = "24/12/98";
    champs.heure = "23:59:10";
    champs.fichier = "FAX00042.DAT";
    champs.pages = 65535;
    champs.duree = "00:03:20";
    champs.codeErreur = 3;
    champs.resolution = 1;
    champs.vitesse = 3;
    champs.taille = -1;
    champs.remarque = "Caf\xE9 cr\xE8me";
    const FaxRecu fiche = FaireFiche(champs, 7);
    const LigneFax ligne(fiche);
    const std::string attendus[] = {"Martin & Fils", "24/12/98", "23:59:10", "FAX00042.DAT", "65535", "00:03:20",
                                    "ERR:3", std::string(TexteResolution[1]), " 9600", "-1", "Caf\xE9 cr\xE8me"};
    for (int colonne = 0; colonne < FaxRecu::NbColonnes; ++colonne)
        EXPECT_EQ(ligne.Texte(colonne), attendus[colonne]) << "column " << colonne;
    EXPECT_EQ(ligne.Fiche().octets, fiche.octets);
}

TEST(LigneFax, KeepsShowingTheListedFileNameAfterItsRecordTakesANewOne) {
    struct Cas {
        std::string liste, nouveau;
    };
    const Cas cas[] = {{"FAX00001.DAT", "FAX00002.DAT"}, {"A.TIF", "B.TIF"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.liste);
        ChampsFiche champs;
        champs.fichier = c.liste;
        LigneFax ligne(FaireFiche(champs));
        ligne.Fiche().EcrireFichier(c.nouveau);
        EXPECT_EQ(ligne.Fiche().Fichier(), c.nouveau);
        EXPECT_EQ(ligne.Texte(FaxRecu::ColFichier), c.liste);
        EXPECT_EQ(ligne.FichierAffiche(), c.liste);
    }
}
