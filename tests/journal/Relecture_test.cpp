// A journal's writes read back from the disk: a record or a rewrite that lands damaged yet
// reports success is written again once, and never kept damaged.

#include "journal/Journal.h"
#include "journal/Relecture.h"
#include "tests/support/EcritureAbimee.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

FaxRecu Fiche(int n) {
    ChampsFiche c;
    c.emetteur = "Emetteur " + std::to_string(n);
    c.fichier = "FAX0000" + std::to_string(n) + ".DAT";
    return FaireFiche(c, static_cast<unsigned>(n));
}

std::string Message(const std::string& journal) {
    return "Le journal " + journal +
           " relu diffère de ce qui y a été écrit : le disque est peut-être usé ou abîmé. Essayez avec un autre "
           "disque, puis relancez le transfert des fax restés.";
}

// Two records in the journal; a third appended, or the journal rewritten with the three. The
// damaged call is counted among the writes of the new records (1 to 3 for the rewrite).
TEST(RelectureJournal, AWriteThatLandsDamagedIsWrittenAgainOnceAndNeverKeptDamaged) {
    struct Cas {
        const char* quoi;
        bool reecriture;
        int appel; // 0: none damaged
        Usure usure;
        bool echec;    // CodeJournalDifferent raised
        int appels;    // calls of EcritureFiche in all
        int abimees;   // of them damaged
        int fiches;    // the journal's records at the end: the first ones of 1, 2, 3
    };
    const Cas cas[] = {
        {"append, sound", false, 0, Usure::Une, false, 1, 0, 3},
        {"append, damaged once", false, 1, Usure::Une, false, 2, 1, 3},
        {"append, damaged at each try", false, 1, Usure::Toujours, true, 2, 2, 2},
        {"rewrite, sound", true, 0, Usure::Une, false, 3, 0, 3},
        {"rewrite, first record damaged once", true, 1, Usure::Une, false, 6, 1, 3},
        {"rewrite, last record damaged once", true, 3, Usure::Une, false, 6, 1, 3},
        {"rewrite, a record damaged at each try", true, 2, Usure::Toujours, true, 6, 2, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        DossierTemporaire dossier;
        const std::string journal = dossier.Chemin() + "Recu.jrn";
        const std::vector<FaxRecu> avant = {Fiche(1), Fiche(2)};
        const std::vector<FaxRecu> tous = {Fiche(1), Fiche(2), Fiche(3)};
        EcrireOctets(journal, OctetsJournal(avant));

        std::optional<EInOutError> erreur;
        {
            EcritureAbimee usure(c.appel, c.usure);
            try {
                if (c.reecriture) {
                    FichierJournal f = ReecrireJournal(journal);
                    for (const FaxRecu& fiche : tous)
                        EcrireFiche(f, fiche);
                    ViderJournal(f);
                    RelireReecriture(f);
                    RemplacerJournal(f);
                } else {
                    FichierJournal f = OuvrirAjout(journal);
                    EcrireFicheRelue(f, tous[2]);
                    FermerJournal(f);
                }
            } catch (const EInOutError& e) {
                erreur = e;
            }
            EXPECT_EQ(EcritureAbimee::Appels(), c.appels);
            EXPECT_EQ(EcritureAbimee::Abimees(), c.abimees);
        }

        ASSERT_EQ(erreur.has_value(), c.echec) << (erreur ? erreur->what() : "");
        if (erreur) {
            EXPECT_EQ(erreur->Code(), CodeJournalDifferent);
            EXPECT_EQ(erreur->what(), Message(journal));
        }
        EXPECT_EQ(LireOctets(journal), OctetsJournal(std::vector<FaxRecu>(tous.begin(), tous.begin() + c.fiches)));
        // The rewrite's temporary file goes whatever happened.
        EXPECT_EQ(ContenuDossier(dossier.Chemin()), std::vector<std::string>{"Recu.jrn"});
    }
}

// A rewrite read back in parts, as the transfer does after each flush: a record that lands
// damaged in a later part is caught by the read-back of that part, and the whole is written again.
TEST(RelectureJournal, ARewriteReadBackInPartsIsWrittenAgainWholeWhenALaterPartLandsDamaged) {
    DossierTemporaire dossier;
    const std::string journal = dossier.Chemin() + "Recu.jrn";
    EcrireOctets(journal, OctetsJournal({Fiche(9)}));
    EcritureAbimee usure(3, Usure::Une);
    FichierJournal f = ReecrireJournal(journal);
    EcrireFiche(f, Fiche(1));
    EcrireFiche(f, Fiche(2));
    ViderJournal(f);
    RelireReecriture(f);
    EXPECT_EQ(EcritureAbimee::Appels(), 2);
    EcrireFiche(f, Fiche(3));
    ViderJournal(f);
    RelireReecriture(f);
    EXPECT_EQ(EcritureAbimee::Appels(), 6);
    EXPECT_EQ(EcritureAbimee::Abimees(), 1);
    RemplacerJournal(f);
    EXPECT_EQ(LireOctets(journal), OctetsJournal({Fiche(1), Fiche(2), Fiche(3)}));
}

// Reading back is not asked of a journal open for appending, and costs a rewrite nothing when
// there is nothing new to compare.
TEST(RelectureJournal, OnlyARewriteIsReadBackWhole) {
    DossierTemporaire dossier;
    const std::string journal = dossier.Chemin() + "Recu.jrn";
    EcrireOctets(journal, OctetsJournal({Fiche(1)}));
    FichierJournal ajout = OuvrirAjout(journal);
    EXPECT_THROW(RelireReecriture(ajout), EInOutError);
    FermerJournal(ajout);
    FichierJournal f = ReecrireJournal(journal);
    ViderJournal(f);
    RelireReecriture(f);
    RemplacerJournal(f);
    EXPECT_EQ(LireOctets(journal), "");
}

} // namespace
