// A journal write that lands damaged yet reports success, at each journal write of an export and
// of an import: written again once, the fax is carried; damaged at each try, the transfer stops
// with the fax where it was, both journals hold only whole, true records, and the report says why.

#include "tests/support/EcritureAbimee.h"
#include "tests/transfer/EssaiTransfert.h"

namespace {

TEST_F(Transfert, AJournalWriteThatLandsDamagedIsWrittenAgainOrStopsTheTransferWithNothingDamaged) {
    enum Journal { Aucun, DuFax, DeLaDisquette };
    struct Cas {
        const char* quoi;
        bool exporter;
        int appel; // the call of EcritureFiche damaged, from 1
        Usure usure;
        std::vector<int> journalFax, journalDisquette; // the faxes (their days) each journal lists at the end
        std::vector<std::string> recus, disquette;     // the files of each side
        std::vector<std::string> transferes, nonConfirmes;
        Journal abime; // the journal the report names
    };
    const std::vector<std::string> disquetteVide = {"Recu.jrn"};
    const std::vector<std::string> deuxRecus = {"FAX00001.DAT", "FAX00002.DAT"};
    const std::vector<std::string> troisSurDisquette = {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT", "Recu.jrn"};
    // Export of the two faxes of the fax program, newest first: the floppy's journal takes FAX00002
    // (call 1), then FAX00001 (call 2). Import of FAX00003 and FAX00002 of the three on the floppy:
    // the fax program's journal takes FAX00003 (call 1), then FAX00002 (call 2), then the floppy's
    // journal is rewritten with FAX00001, the fax not chosen (call 3).
    const Cas cas[] = {
        {"export, first record once", true, 1, Usure::Une, {1, 2}, {2, 1}, deuxRecus,
         {"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}, {"FAX00002.DAT", "FAX00001.DAT"}, {}, Aucun},
        {"export, second record once", true, 2, Usure::Une, {1, 2}, {2, 1}, deuxRecus,
         {"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}, {"FAX00002.DAT", "FAX00001.DAT"}, {}, Aucun},
        {"export, first record always", true, 1, Usure::Toujours, {1, 2}, {}, deuxRecus, disquetteVide, {}, {},
         DeLaDisquette},
        {"export, second record always", true, 2, Usure::Toujours, {1, 2}, {2}, deuxRecus,
         {"FAX00002.DAT", "Recu.jrn"}, {"FAX00002.DAT"}, {}, DeLaDisquette},
        {"import, first record once", false, 1, Usure::Une, {3, 2}, {1}, {"FAX00002.DAT", "FAX00003.DAT"},
         {"FAX00001.DAT", "Recu.jrn"}, {"FAX00003.DAT", "FAX00002.DAT"}, {}, Aucun},
        {"import, second record once", false, 2, Usure::Une, {3, 2}, {1}, {"FAX00002.DAT", "FAX00003.DAT"},
         {"FAX00001.DAT", "Recu.jrn"}, {"FAX00003.DAT", "FAX00002.DAT"}, {}, Aucun},
        {"import, floppy's rewrite once", false, 3, Usure::Une, {3, 2}, {1}, {"FAX00002.DAT", "FAX00003.DAT"},
         {"FAX00001.DAT", "Recu.jrn"}, {"FAX00003.DAT", "FAX00002.DAT"}, {}, Aucun},
        {"import, first record always", false, 1, Usure::Toujours, {}, {1, 2, 3}, {}, troisSurDisquette, {}, {},
         DuFax},
        {"import, second record always", false, 2, Usure::Toujours, {3}, {1, 2}, {"FAX00003.DAT"},
         {"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}, {"FAX00003.DAT"}, {}, DuFax},
        // The fax not chosen keeps its good record: the old journal stays whole, and the two
        // carried faxes are listed on both sides.
        {"import, floppy's rewrite always", false, 3, Usure::Toujours, {3, 2}, {1, 2, 3},
         {"FAX00002.DAT", "FAX00003.DAT"}, troisSurDisquette, {}, {"FAX00003.DAT", "FAX00002.DAT"}, DeLaDisquette},
    };
    const auto journal = [](const std::vector<int>& jours) {
        std::vector<FaxRecu> fiches;
        for (const int jour : jours)
            fiches.push_back(Fax(jour, "FAX0000" + std::to_string(jour) + ".DAT"));
        return OctetsJournal(fiches);
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ViderDossier("A:\\");
        ViderDossier(recus_);
        if (c.exporter) {
            EcrireOctets(direction_.RepFax + "Recu.jrn", journal({1, 2}));
            EcrireOctets("A:\\Recu.jrn", "");
            PoserImages(recus_, {"FAX00001.DAT", "FAX00002.DAT"});
            direction_ = SansDirection(fax_.Chemin(), 'A');
            Exporter();
        } else {
            EcrireOctets(direction_.RepFax + "Recu.jrn", "");
            EcrireOctets("A:\\Recu.jrn", journal({1, 2, 3}));
            PoserImages("A:\\", {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"});
            direction_ = SansDirection(fax_.Chemin(), 'A');
            Importer();
        }
        direction_.FichierHistorique = historique_;
        Charger();

        BilanTransfert bilan;
        {
            EcritureAbimee usure(c.appel, c.usure);
            FichierJournal cible = OuvrirAjout(direction_.JournalCible);
            bilan = Transferer(cible, lignes_, {0, 1}, suivi_, lu_, direction_);
            EXPECT_EQ(EcritureAbimee::Abimees(), c.usure == Usure::Une ? 1 : 2);
        }

        EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), journal(c.journalFax));
        EXPECT_EQ(LireOctets("A:\\Recu.jrn"), journal(c.journalDisquette));
        EXPECT_EQ(ContenuDossier(recus_), c.recus);
        EXPECT_EQ(ContenuDossier("A:\\"), c.disquette);
        for (const auto& nom : ContenuDossier(recus_))
            EXPECT_EQ(LireOctets(recus_ + nom), Image(nom)) << nom;
        for (const auto& nom : ContenuDossier("A:\\")) {
            if (nom != "Recu.jrn") {
                EXPECT_EQ(LireOctets("A:\\" + nom), Image(nom)) << nom;
            }
        }
        EXPECT_EQ(bilan.transferes, c.transferes);
        EXPECT_EQ(bilan.nonConfirmes, c.nonConfirmes);
        const std::string message = MessageBilan(bilan);
        if (c.abime == Aucun) {
            EXPECT_EQ(message, "");
        } else {
            const std::string nom = c.abime == DuFax ? direction_.RepFax + "Recu.jrn" : "A:\\Recu.jrn";
            EXPECT_NE(message.find("L'erreur : Le journal " + nom +
                                   " relu diffère de ce qui y a été écrit : le disque est peut-être usé ou abîmé. "
                                   "Essayez avec un autre disque, puis relancez le transfert des fax restés."),
                      std::string::npos)
                << message;
        }
    }
}

} // namespace
