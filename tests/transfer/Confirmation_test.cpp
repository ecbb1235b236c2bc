// The commit: only to the journal that was listed, whatever the fax program appends meanwhile;
// a failed one leaves the rows as loaded; one journal under two names, or a torn one.

#include "tests/transfer/EssaiTransfert.h"

namespace {

// The fax program appends while the floppy's journal is rewritten, during any of the flushes,
// the one after the last look at the journal included: every record it added is in the new
// journal. It appends during every other flush, so that one falls after a look that found
// nothing new.
TEST_F(Transfert, ImportKeepsRecordsAppendedDuringAnyFlushOfTheRewrite) {
    PreparerImportDeTrois(Image);
    static std::vector<FaxRecu> ajouts;
    ajouts = {Fax(11, "FAX00011.DAT"), Fax(12, "FAX00012.DAT"), Fax(13, "FAX00013.DAT")};
    static std::size_t poses, vidages;
    poses = vidages = 0;
    PoserImages("A:\\", {"FAX00011.DAT", "FAX00012.DAT", "FAX00013.DAT"});
    VidageJournal = [](HANDLE h) -> BOOL {
        if (vidages++ % 2 == 0 && poses < ajouts.size())
            AjouterCommeTelvio("A:\\Recu.jrn", OctetsJournal({ajouts[poses++]}));
        return FlushFileBuffers(h);
    };

    EXPECT_TRUE(Envoyer({0, 1, 2}).empty());

    ASSERT_GE(poses, 2u);
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({ajouts.begin(), ajouts.begin() + poses}));
    std::vector<std::string> restants{"Recu.jrn"};
    for (std::size_t i = 0; i < ajouts.size(); ++i)
        restants.push_back(ajouts[i].Fichier());
    std::sort(restants.begin(), restants.end());
    EXPECT_EQ(ContenuDossier("A:\\"), restants);
}

// The floppy journal changed between the listing and the transfer, or during it. Before the
// first copy, another journal stops everything; at the commit, it is left as it is and the
// carried faxes stay on both sides, their rows as loaded. Records merely added behind the
// listed ones are the fax program's or another Tramel's: they survive the rewrite.
TEST_F(Transfert, ImportCommitsOnlyToTheFloppyJournalThatWasListed) {
    constexpr std::size_t Vidage = 99;
    const FaxRecu ajoutee = Fax(7, "FAX00007.DAT");
    const FaxRecu memeFichier = Fax(8, "FAX00003.DAT"); // names the file of a carried fax
    const std::string autreDisquette = OctetsJournal({Fax(8, "FAX00008.DAT"), Fax(9, "FAX00009.DAT")});
    const std::string troisListees =
        OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "FAX00003.DAT")});
    struct Cas {
        const char* quoi;
        std::size_t quand; // 0: before the transfer; n: as the nth fax begins; Vidage: during the rewrite's flush
        std::function<void()> changer;
        bool refuse;              // nothing carried at all
        bool nonConfirme;         // carried but not taken out of the floppy's journal
        std::string journalApres; // the floppy's journal at the end
        // The name of the third fax, its file's and its record's.
        std::string troisieme = "FAX00003.DAT";
    };
    // Windows takes fax00003.dat and FAX00003.DAT for one file, whichever side spells it so.
    const FaxRecu memeFichierMinuscules = Fax(8, "fax00003.dat");
    const std::string troisListeesMinuscules =
        OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "fax00003.dat")});
    const Cas cas[] = {
        {"another floppy before the transfer", 0, [&] { RemplacerFichier("A:\\Recu.jrn", autreDisquette); }, true,
         false, autreDisquette},
        {"the same records in another file", 0, [&] { RemplacerFichier("A:\\Recu.jrn", troisListees); }, true, false,
         troisListees},
        {"a listed record changed in place", 0, [] { EcrireSur("A:\\Recu.jrn", FaxRecu::Longueur + 5, "x"); }, true,
         false, ""},
        {"a listed record cut away", 0,
         [&] { EcrireOctets("A:\\Recu.jrn", troisListees.substr(0, 2 * FaxRecu::Longueur)); }, true, false,
         troisListees.substr(0, 2 * FaxRecu::Longueur)},
        {"another floppy during the transfer", 2, [&] { RemplacerFichier("A:\\Recu.jrn", autreDisquette); }, false,
         true, autreDisquette},
        {"a record added before the transfer", 0, [&] { AjouterCommeTelvio("A:\\Recu.jrn", OctetsJournal({ajoutee})); },
         false, false, OctetsJournal({Fax(1, "FAX00001.DAT"), ajoutee})},
        {"a record added during the transfer", 2, [&] { AjouterCommeTelvio("A:\\Recu.jrn", OctetsJournal({ajoutee})); },
         false, false, OctetsJournal({Fax(1, "FAX00001.DAT"), ajoutee})},
        {"a record added during the flush of the rewrite", Vidage,
         [&] { AjouterCommeTelvio("A:\\Recu.jrn", OctetsJournal({ajoutee})); }, false, false,
         OctetsJournal({Fax(1, "FAX00001.DAT"), ajoutee})},
        {"a record naming a carried fax's file added during the transfer", 2,
         [&] { AjouterCommeTelvio("A:\\Recu.jrn", OctetsJournal({memeFichier})); }, false, false,
         OctetsJournal({Fax(1, "FAX00001.DAT"), memeFichier})},
        {"a record naming a carried fax's file in lower case added during the transfer", 2,
         [&] { AjouterCommeTelvio("A:\\Recu.jrn", OctetsJournal({memeFichierMinuscules})); }, false, false,
         OctetsJournal({Fax(1, "FAX00001.DAT"), memeFichierMinuscules})},
        {"a record naming a carried fax's file, listed in lower case, added during the transfer", 2,
         [&] { AjouterCommeTelvio("A:\\Recu.jrn", OctetsJournal({memeFichier})); }, false, false,
         OctetsJournal({Fax(1, "FAX00001.DAT"), memeFichier}), "fax00003.dat"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        PreparerImportDeTrois(Image);
        if (c.troisieme != "FAX00003.DAT") {
            EcrireOctets("A:\\Recu.jrn", troisListeesMinuscules);
            ASSERT_TRUE(DeleteFileA("A:\\FAX00003.DAT"));
            EcrireOctets("A:\\" + c.troisieme, Image(c.troisieme));
            Charger();
        }
        // Names taken in Recus\: a carried record gets another name than the row's.
        PoserImages(recus_, {"FAX00002.DAT", "FAX00003.DAT"});
        const std::vector<LigneFax> chargees = lignes_;
        SuiviEssai suivi;
        if (c.quand == 0)
            c.changer();
        else
            suivi.auDebut = [&](std::size_t rang) {
                if (rang == c.quand)
                    c.changer();
            };
        static std::function<void()> pendantVidage;
        static int vidages;
        vidages = 0;
        pendantVidage = c.changer;
        if (c.quand == Vidage)
            VidageJournal = [](HANDLE h) -> BOOL {
                // The first flush is the target's, the second the floppy's rewrite.
                if (++vidages == 2)
                    pendantVidage();
                return FlushFileBuffers(h);
            };
        const std::string changee = c.quand == 0 ? LireOctets("A:\\Recu.jrn") : std::string();
        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi, lu_, direction_);
        RetirerLignes(lignes_, bilan.partis, direction_.ModeCopie());
        VidageJournal = FlushFileBuffers;

        const std::string journalApres = c.journalApres.empty() ? changee : c.journalApres;
        EXPECT_EQ(LireOctets("A:\\Recu.jrn"), journalApres);
        EXPECT_EQ(bilan.sourceChangee, c.refuse || c.nonConfirme);
        // A file stays while a record of the floppy lists it, under any case of its name.
        for (const std::string& nom : {std::string("FAX00001.DAT"), std::string("FAX00002.DAT"), c.troisieme}) {
            bool liste = false;
            for (const FaxRecu& fiche : FichesDe(journalApres))
                liste = liste || lstrcmpiA(fiche.Fichier().c_str(), nom.c_str()) == 0;
            EXPECT_EQ(Existe("A:\\" + nom), c.refuse || c.nonConfirme || liste) << nom;
        }
        if (c.refuse) {
            EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), "");
            EXPECT_EQ(ContenuDossier(recus_), (std::vector<std::string>{"FAX00002.DAT", "FAX00003.DAT"}));
            EXPECT_EQ(bilan.restes.size(), 2u);
            EXPECT_NE(MessageBilan(bilan).find("a changé depuis l'affichage de la liste"), std::string::npos);
        }
        if (c.nonConfirme) {
            EXPECT_EQ(bilan.nonConfirmes, (std::vector<std::string>{"FAX00003.DAT", "FAX00002.DAT"}));
            EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), OctetsJournal({Fax(3, "FAX00004.DAT"), Fax(2, "FAX00005.DAT")}));
            EXPECT_NE(MessageBilan(bilan).find("a changé pendant le transfert"), std::string::npos);
        }
        if (c.refuse || c.nonConfirme) {
            // Every row as it was loaded: its record names the floppy's file, not Recus\'s.
            ASSERT_EQ(lignes_.size(), chargees.size());
            for (std::size_t i = 0; i < lignes_.size(); ++i)
                EXPECT_EQ(lignes_[i].Fiche().octets, chargees[i].Fiche().octets) << i;
        } else {
            EXPECT_EQ(bilan.transferes, (std::vector<std::string>{c.troisieme, "FAX00002.DAT"}));
            EXPECT_TRUE(bilan.erreur.empty()) << bilan.erreur;
        }
    }
}

// A failed commit leaves the rows as they were loaded: a later import from the same list
// writes the floppy's own names back into its journal, not the names taken in Recus\.
TEST_F(Transfert, AFailedCommitLeavesEveryRowAsLoadedForTheNextTransfer) {
    PreparerImportDeTrois(Image);
    PoserImages(recus_, {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"});
    const std::vector<LigneFax> chargees = lignes_;
    {
        FichierTenu tenu("A:\\Recu.jrn", FILE_SHARE_READ | FILE_SHARE_WRITE);
        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi_, lu_, direction_);
        RetirerLignes(lignes_, bilan.partis, direction_.ModeCopie());
        ASSERT_EQ(bilan.nonConfirmes.size(), 3u);
    }
    ASSERT_EQ(lignes_.size(), 3u);
    for (std::size_t i = 0; i < lignes_.size(); ++i)
        EXPECT_EQ(lignes_[i].Fiche().octets, chargees[i].Fiche().octets) << i;

    EXPECT_TRUE(Envoyer({0}).empty());
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")}));
}

// One journal, or one folder, under two spellings ("a:\" as the fax program's folder): the
// transfer is refused before anything is copied, and neither side changes.
TEST_F(Transfert, OneJournalUnderTwoNamesIsRefusedAndNothingChanges) {
    for (const bool exporter : {true, false}) {
        SCOPED_TRACE(exporter ? "export" : "import");
        ViderDossier(direction_.RepDisquette);
        const std::string journal = OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")});
        EcrireOctets("A:\\Recu.jrn", journal);
        ASSERT_TRUE(CreateDirectoryA("A:\\Recus", nullptr));
        PoserImages("A:\\", {"FAX00001.DAT", "FAX00002.DAT"});
        PoserImages("A:\\Recus\\", {"FAX00001.DAT", "FAX00002.DAT"});
        direction_.RepFax = "a:\\";
        exporter ? Exporter() : Importer();
        Charger();

        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi_, lu_, direction_);

        EXPECT_EQ(LireOctets("A:\\Recu.jrn"), journal);
        EXPECT_EQ(ContenuDossier("A:\\"),
                  (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn", "Recus"}));
        EXPECT_EQ(ContenuDossier("A:\\Recus\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT"}));
        EXPECT_TRUE(bilan.transferes.empty());
        EXPECT_EQ(bilan.restes.size(), 2u);
        EXPECT_NE(bilan.erreur.find("un seul et même fichier"), std::string::npos) << bilan.erreur;
        EXPECT_FALSE(bilan.sourceChangee);
        // The history's line of the refusal keeps the two names whole, drives' colons and all.
        const auto lignes = LignesCsv(LireOctets(historique_));
        ASSERT_EQ(lignes.size(), 2u);
        const auto champs = ChampsCsv(lignes[1]);
        ASSERT_EQ(champs.size(), 17u);
        EXPECT_EQ(champs[15], "refus\xC3\xA9");
        const std::string raison = "le journal de d\xC3\xA9part et le journal d'arriv\xC3\xA9"
                                   "e sont un seul et m\xC3\xAAme fichier (";
        EXPECT_EQ(champs[16], raison + direction_.JournalSource + " et " + direction_.JournalCible + ")");
        DeleteFileA(historique_.c_str());
        direction_.RepFax = fax_.Chemin();
    }
}

// A journal that ends with a torn record: an export leaves it as it is, torn tail and all; an
// import rewrites it with its remaining whole records only.
TEST_F(Transfert, ATornJournalIsCarriedFromAsFarAsItIsWhole) {
    const std::string entier = OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "FAX00003.DAT")});
    const std::string dechire = entier + OctetsJournal({Fax(4, "FAX00004.DAT")}).substr(0, 120);
    for (const bool exporter : {true, false}) {
        SCOPED_TRACE(exporter ? "export" : "import");
        ViderDossier(direction_.RepDisquette);
        ViderDossier(recus_);
        EcrireOctets(exporter ? direction_.RepFax + "Recu.jrn" : "A:\\Recu.jrn", dechire);
        EcrireOctets(exporter ? "A:\\Recu.jrn" : direction_.RepFax + "Recu.jrn", "");
        PoserImages(exporter ? recus_ : "A:\\", {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"});
        exporter ? Exporter() : Importer();
        Charger();
        EXPECT_EQ(lu_.octetsIncomplets, 120u);
        ASSERT_EQ(Noms(lignes_), (std::vector<std::string>{"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}));

        EXPECT_TRUE(Envoyer({0}).empty());

        EXPECT_EQ(LireOctets(direction_.JournalCible), OctetsJournal({Fax(3, "FAX00003.DAT")}));
        EXPECT_EQ(LireOctets(direction_.JournalSource),
                  exporter ? dechire : OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")}));
    }
}

} // namespace
