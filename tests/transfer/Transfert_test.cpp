// Export and import on real folders: what is carried, under which names, and what a missing
// file, an empty selection or a missing folder leaves.

#include "tests/transfer/EssaiTransfert.h"

namespace {

// Writes journals and images into a floppy folder and a program folder, runs a transfer, then
// compares the bytes on both sides. Each test prepares its files, picks the direction with
// Exporter or Importer, then calls Charger, which fills lignes_ from the source journal. Only then
// does it send rows, through Envoyer when the failures are enough, or through Transferer when the
// detailed result is checked too. The numbers sent are indexes into lignes_, which runs from
// newest to oldest, not positions in the journal. The fixture's direction_, lignes_ and suivi_ are
// shared by these steps, so their order matters.
TEST_F(Transfert, ExportCopiesSelectedFaxesAndAppendsThemNewestFirst) {
    const FaxRecu ancien = Fax(20, "ANCIEN.DAT");
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({ancien}));
    // The days are out of order (2, 1, 5, 3) so that the order of the rows can only come from
    // sorting, not from the order of the records.
    const std::vector<FaxRecu> journalFax = {Fax(2, "FAX00002.DAT"), Fax(1, "FAX00001.DAT"), Fax(5, "FAX00005.DAT"),
                                             Fax(3, "FAX00003.DAT")};
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal(journalFax));
    PoserImages(recus_, {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT", "FAX00005.DAT"});
    Exporter();
    Charger();
    ASSERT_EQ(Noms(lignes_),
              (std::vector<std::string>{"FAX00005.DAT", "FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}));

    // Rows 1, 2 and 3 are days 3, 2 and 1. Row 0, FAX00005.DAT, is not selected and must not reach
    // the floppy.
    EXPECT_TRUE(Envoyer({1, 2, 3}).empty());

    // The record already on the floppy stays first although its day is the latest: new records go
    // behind it in the order of the selection, and the whole journal is not sorted again.
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"),
              OctetsJournal({ancien, Fax(3, "FAX00003.DAT"), Fax(2, "FAX00002.DAT"), Fax(1, "FAX00001.DAT")}));
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT", "Recu.jrn"}));
    for (const std::string nom : {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"}) {
        EXPECT_EQ(LireOctets("A:\\" + nom), Image(nom));
        EXPECT_EQ(LireOctets(recus_ + nom), Image(nom));
    }
    EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), OctetsJournal(journalFax));
    EXPECT_EQ(lignes_.size(), 4u);
}

// A taken name is counted up until one is free, here from 19 to 20. The copied file and the record
// written for it must agree on that name, or the target journal would point to the older file.
TEST_F(Transfert, ExportUnderATakenNameGivesTheFreeNameToFileAndRecordButNotToTheRow) {
    EcrireOctets("A:\\FAX00019.DAT", "déjà là");
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00019.DAT")}));
    PoserImages(recus_, {"FAX00019.DAT"});
    Exporter();
    Charger();

    EXPECT_TRUE(Envoyer({0}).empty());

    EXPECT_EQ(LireOctets("A:\\FAX00019.DAT"), "déjà là");
    EXPECT_EQ(LireOctets("A:\\FAX00020.DAT"), Image("FAX00019.DAT"));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, "FAX00020.DAT")}));
    ASSERT_EQ(lignes_.size(), 1u);
    // The row keeps showing the name of the source file, while the record it holds already carries
    // the target name. Code that needs the file's name after a transfer must choose between the
    // two.
    EXPECT_EQ(lignes_[0].Texte(FaxRecu::ColFichier), "FAX00019.DAT");
    EXPECT_EQ(lignes_[0].Fiche().octets, Fax(1, "FAX00020.DAT").octets);
}

// The newest fax is sent first, so day 2 takes FAX00007.DAT and day 1 finds that name taken by the
// copy just made. Both records share one source image, hence the same content under both names.
TEST_F(Transfert, ExportOfTwoFaxesOfOneNameCountsTheLowerOneUp) {
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00007.DAT"), Fax(2, "FAX00007.DAT")}));
    PoserImages(recus_, {"FAX00007.DAT"});
    Exporter();
    Charger();

    EXPECT_TRUE(Envoyer({0, 1}).empty());

    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(2, "FAX00007.DAT"), Fax(1, "FAX00008.DAT")}));
    EXPECT_EQ(LireOctets("A:\\FAX00007.DAT"), Image("FAX00007.DAT"));
    EXPECT_EQ(LireOctets("A:\\FAX00008.DAT"), Image("FAX00007.DAT"));
}

// The first fax cannot simply move the file away, because the second still needs it. The image may
// leave the floppy only once both have their copy.
TEST_F(Transfert, ImportOfTwoFaxesOfOneFileCarriesBothAndLeavesNoLeftover) {
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({Fax(1, "FAX00007.DAT"), Fax(2, "FAX00007.DAT")}));
    PoserImages("A:\\", {"FAX00007.DAT"});
    Importer();
    Charger();

    // Transferer is called directly, on a target journal opened for appending, because the test
    // also reads the list of carried faxes.
    FichierJournal cible = OuvrirAjout(direction_.JournalCible);
    const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi_, lu_, direction_);

    EXPECT_EQ(MessageBilan(bilan), "");
    ASSERT_EQ(bilan.portes.size(), 2u);
    EXPECT_EQ(bilan.portes[1].nouveau, "FAX00008.DAT") << "the new name, for the band and a report";
    EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), OctetsJournal({Fax(2, "FAX00007.DAT"), Fax(1, "FAX00008.DAT")}));
    EXPECT_EQ(LireOctets(recus_ + "FAX00008.DAT"), Image("FAX00007.DAT"));
    // Both records are gone, so the floppy keeps its journal, now empty, and no image.
    EXPECT_EQ(ContenuDossier("A:\\"), std::vector<std::string>{"Recu.jrn"});
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), "");
}

// One record listed twice with one file is one fax: the second row of a selection finds it in
// the target, just carried, and it goes there once, whichever the direction.
TEST_F(Transfert, AFaxListedTwiceInASelectionIsCarriedOnce) {
    const FaxRecu fiche = Fax(1, "FAX00007.DAT");
    // Both directions run in one test, so the folders, the history and the rows are reset on each
    // pass. Otherwise the import would find what the export left and take it for faxes already
    // present.
    for (const bool exporter : {true, false}) {
        SCOPED_TRACE(exporter ? "export" : "import");
        ViderDossier(direction_.RepDisquette);
        ViderDossier(recus_);
        DeleteFileA(historique_.c_str());
        lignes_.clear();
        EcrireOctets(exporter ? direction_.RepFax + "Recu.jrn" : "A:\\Recu.jrn", OctetsJournal({fiche, fiche}));
        // The target journal starts empty. On the second pass this also clears the two records
        // that the export pass had put in the program folder as its source.
        EcrireOctets(exporter ? "A:\\Recu.jrn" : direction_.RepFax + "Recu.jrn", "");
        PoserImages(exporter ? recus_ : "A:\\", {"FAX00007.DAT"});
        exporter ? Exporter() : Importer();
        Charger();

        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi_, lu_, direction_);

        EXPECT_EQ(MessageBilan(bilan), "");
        EXPECT_EQ(bilan.transferes, std::vector<std::string>{"FAX00007.DAT"});
        // The second row is counted as already on the target, not as a failure, so the message
        // stays empty and the file is not copied again as FAX00008.DAT.
        EXPECT_EQ(bilan.dejaSurCible.size(), 1u);
        EXPECT_EQ(LireOctets(direction_.JournalCible), OctetsJournal({fiche}));
        // The listings differ because an export puts the journal beside the images, while an
        // import puts it in the folder above them.
        EXPECT_EQ(ContenuDossier(direction_.RepCible), exporter ? (std::vector<std::string>{"FAX00007.DAT", "Recu.jrn"})
                                                     : std::vector<std::string>{"FAX00007.DAT"});
        EXPECT_EQ(LireOctets(direction_.RepCible + "FAX00007.DAT"), Image("FAX00007.DAT"));
        // An export leaves the source as it was; an import takes both rows and the file off the floppy.
        EXPECT_EQ(LireOctets(direction_.JournalSource), exporter ? OctetsJournal({fiche, fiche}) : "");
        EXPECT_EQ(Existe(direction_.RepSource + "FAX00007.DAT"), exporter);
        const auto historique = Historique();
        ASSERT_EQ(historique.count("FAX00007.DAT"), 1u);
        // The history has one entry for the file but one result for each row, in the order the
        // rows were handled.
        EXPECT_EQ(historique.at("FAX00007.DAT").resultats,
                  (std::vector<std::string>{Transfere, "d\xC3\xA9j\xC3\xA0 pr\xC3\xA9sent"}));
    }
}

// The fax that stays still lists the file (under another case of its name): it stays with it.
TEST_F(Transfert, ImportLeavesAFileThatAFaxStayingOnTheFloppyStillLists) {
    struct Cas {
        std::string reste, part; // the name the staying record gives, the carried one's and the file's
    };
    // Accented capitals too: Windows takes ÉTÉ.TIF and été.tif for one file.
    // A long name's short name (empty reste) names the same file by another spelling.
    for (const Cas& cas : {Cas{"fax00007.dat", "FAX00007.DAT"}, Cas{"été.tif", "ÉTÉ.TIF"},
                           Cas{"", "fax 0324.dat"}}) {
        SCOPED_TRACE(cas.part);
        ViderDossier(direction_.RepDisquette);
        ViderDossier(recus_);
        // The target journal is opened for appending, so records from the previous case would
        // otherwise remain in it and spoil the comparison.
        DeleteFileA((direction_.RepFax + "Recu.jrn").c_str());
        lignes_.clear();
        PoserImages("A:\\", {cas.part});
        Cas c = cas;
        if (c.reste.empty()) {
            char court[MAX_PATH] = "";
            ASSERT_GT(GetShortPathNameA(("A:\\" + c.part).c_str(), court, MAX_PATH), 0u);
            // Drops the three characters of "A:\" to leave the bare name, as a record stores it.
            c.reste = std::string(court).substr(3);
            // Checks that the two spellings really differ. On a volume that makes no short names
            // Windows gives back the long one, and this case would then only repeat a plain match.
            ASSERT_NE(CleNom(c.reste), CleNom(c.part));
        }
        EcrireOctets("A:\\Recu.jrn", OctetsJournal({Fax(1, c.reste), Fax(2, c.part)}));
        Importer();
        Charger();

        FichierJournal cible = OuvrirAjout(direction_.JournalCible);
        // Row 0 is day 2, the newer record, which names the file by cas.part. Day 1, with the
        // other spelling, stays on the floppy.
        const BilanTransfert bilan = Transferer(cible, lignes_, {0}, suivi_, lu_, direction_);

        EXPECT_EQ(MessageBilan(bilan), "");
        EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), OctetsJournal({Fax(2, c.part)}));
        EXPECT_EQ(LireOctets(recus_ + c.part), Image(c.part));
        EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, c.reste)}));
        std::vector<std::string> restants{"Recu.jrn", c.part};
        // The place of the journal depends on the case: in byte order FAX00007.DAT comes before
        // Recu.jrn, but "fax 0324.dat" comes after it.
        std::sort(restants.begin(), restants.end());
        EXPECT_EQ(ContenuDossier("A:\\"), restants);
        EXPECT_EQ(LireOctets("A:\\" + c.part), Image(c.part));
    }
}

// The unselected records go back in order of date, and a record that is not listed is dropped by
// the rewrite. Only an import that carries something rewrites the journal this way.
TEST_F(Transfert, ImportMovesFaxesAndRewritesTheFloppyJournalOldestFirstWithoutThem) {
    const FaxRecu ancien = Fax(20, "ANCIEN.DAT");
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({ancien}));
    EcrireOctets(recus_ + "FAX00003.DAT", "déjà là");
    EcrireOctets("A:\\Recu.jrn",
                 OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(4, "FAX00004.DAT"), Fax(2, "FAX00002.DAT"),
                                Fax(9, "CACHE.DAT", 0), Fax(3, "FAX00003.DAT")}));
    PoserImages("A:\\", {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT", "FAX00004.DAT"});
    Importer();
    Charger();
    ASSERT_EQ(Noms(lignes_),
              (std::vector<std::string>{"FAX00004.DAT", "FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}));

    // Rows 1 and 3 are days 3 and 1.
    EXPECT_TRUE(Envoyer({1, 3}).empty());

    EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), OctetsJournal({ancien, Fax(3, "FAX00004.DAT"), Fax(1, "FAX00001.DAT")}));
    EXPECT_EQ(LireOctets(recus_ + "FAX00003.DAT"), "déjà là");
    // FAX00003.DAT is taken in the target, so the image becomes FAX00004.DAT. Names are checked in
    // the target only: the floppy's own FAX00004.DAT belongs to another fax and stays there
    // untouched.
    EXPECT_EQ(LireOctets(recus_ + "FAX00004.DAT"), Image("FAX00003.DAT"));
    EXPECT_EQ(LireOctets(recus_ + "FAX00001.DAT"), Image("FAX00001.DAT"));
    // Days 2 and 4 remain, oldest first, and the unlisted CACHE.DAT record is gone.
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(2, "FAX00002.DAT"), Fax(4, "FAX00004.DAT")}));
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00002.DAT", "FAX00004.DAT", "Recu.jrn"}));
    EXPECT_EQ(Noms(lignes_), (std::vector<std::string>{"FAX00004.DAT", "FAX00002.DAT"}));
}

// The target journal is created when it is opened, before any fax is handled, so it exists even
// when there is nothing to send.
TEST_F(Transfert, ExportWithNoSelectionCreatesAnEmptyTargetJournalOnly) {
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT")}));
    PoserImages(recus_, {"FAX00001.DAT"});
    Exporter();
    Charger();

    EXPECT_TRUE(Envoyer({}).empty());

    EXPECT_EQ(ContenuDossier("A:\\"), std::vector<std::string>{"Recu.jrn"});
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), "");
    EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), OctetsJournal({Fax(1, "FAX00001.DAT")}));
}

// Nothing carried, nothing to take out: the floppy's journal keeps even its unlisted records.
TEST_F(Transfert, ImportWithNoSelectionLeavesTheFloppyJournalAsItIs) {
    const std::string avant = OctetsJournal({Fax(2, "FAX00002.DAT"), Fax(9, "CACHE.DAT", 0), Fax(1, "FAX00001.DAT")});
    EcrireOctets("A:\\Recu.jrn", avant);
    Importer();
    Charger();

    EXPECT_TRUE(Envoyer({}).empty());

    EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), "");
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), avant);
    EXPECT_EQ(ContenuDossier("A:\\"), std::vector<std::string>{"Recu.jrn"});
    // Two rows for three records: the unlisted one never becomes a row, though its bytes stay in
    // the journal.
    EXPECT_EQ(lignes_.size(), 2u);
}

TEST_F(Transfert, ImportLeavesAFaxWithoutItsFileOnTheFloppyWithItsRecordAsRead) {
    // FAX00001.DAT is taken in Recus\, so the missing fax gets a free name before its move fails.
    EcrireOctets(recus_ + "FAX00001.DAT", "déjà là");
    const FaxRecu sansImage = Fax(1, "FAX00001.DAT");
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({sansImage, Fax(2, "FAX00002.DAT")}));
    PoserImages("A:\\", {"FAX00002.DAT"});
    Importer();
    Charger();

    // Row 0, day 2, goes through, then row 1 fails: one failure does not undo or stop the others.
    const auto echecs = Envoyer({0, 1});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].fichier, "FAX00001.DAT");
    EXPECT_EQ(echecs[0].raison, "fichier introuvable sur la disquette A");
    EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), OctetsJournal({Fax(2, "FAX00002.DAT")}));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({sansImage}));
    ASSERT_EQ(lignes_.size(), 1u);
    // The free name tried for the target must not stay in the record. Otherwise the floppy's
    // journal would name a file that never existed there.
    EXPECT_EQ(lignes_[0].Fiche().octets, sansImage.octets);
    EXPECT_EQ(ContenuDossier(recus_), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT"}));
}

TEST_F(Transfert, ExportLeavesOutAFaxWithoutItsFileAndAppendsNoRecordForIt) {
    EcrireOctets("A:\\FAX00001.DAT", "déjà là");
    const FaxRecu sansImage = Fax(1, "FAX00001.DAT");
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({sansImage, Fax(2, "FAX00002.DAT")}));
    PoserImages(recus_, {"FAX00002.DAT"});
    Exporter();
    Charger();

    const auto echecs = Envoyer({0, 1});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].fichier, "FAX00001.DAT");
    EXPECT_EQ(echecs[0].raison, "fichier introuvable dans Telvio");
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(2, "FAX00002.DAT")}));
    // An export keeps its rows, so the failed fax is still row 1, and its record must have its own
    // name back, not the free one tried on the floppy.
    EXPECT_EQ(lignes_[1].Fiche().octets, sansImage.octets);
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}));
}

// The image is on the floppy and the journal's folder exists; only the image folder is missing.
// The reason must therefore name the destination and not report the source file as missing, and
// the fax stays whole on the floppy.
TEST_F(Transfert, ImportIntoAMissingImageFolderBlamesTheDestination) {
    ASSERT_TRUE(RemoveDirectoryA(recus_.c_str()));
    const FaxRecu fiche = Fax(1, "FAX00001.DAT");
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({fiche}));
    PoserImages("A:\\", {"FAX00001.DAT"});
    Importer();
    Charger();

    const auto echecs = Envoyer({0});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].raison, "dossier de destination introuvable");
    EXPECT_EQ(LireOctets("A:\\FAX00001.DAT"), Image("FAX00001.DAT"));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({fiche}));
    EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), "");
    EXPECT_EQ(lignes_.size(), 1u);
}

// A folder holding the name makes the copy fail and is reported. The file inside shows that the
// folder is neither emptied nor replaced, and no record is added for the fax.
TEST_F(Transfert, ExportOntoANameHeldByASubFolderLeavesTheFolderAlone) {
    ASSERT_TRUE(CreateDirectoryA("A:\\FAX00001.DAT", nullptr));
    EcrireOctets("A:\\FAX00001.DAT\\dedans", "dedans");
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT")}));
    PoserImages(recus_, {"FAX00001.DAT"});
    Exporter();
    Charger();

    const auto echecs = Envoyer({0});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].fichier, "FAX00001.DAT");
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), "");
    EXPECT_EQ(LireOctets("A:\\FAX00001.DAT\\dedans"), "dedans");
}

TEST_F(Transfert, ProgressRisesDuringEachCopyToTheTotalOfTheSelectedFiles) {
    // The sizes are far apart so that the sums reached between files are easy to tell from values
    // reported in the middle of a copy.
    const std::size_t tailles[] = {70000, 10, 40000}; // FAX00001 to FAX00003
    std::vector<FaxRecu> journal;
    for (int jour = 1; jour <= 3; ++jour) {
        const std::string nom = "FAX0000" + std::to_string(jour) + ".DAT";
        journal.push_back(Fax(jour, nom));
        EcrireOctets(recus_ + nom, std::string(tailles[jour - 1], 'x'));
    }
    journal.push_back(Fax(4, "FAX00004.DAT")); // selected, with no file
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal(journal));
    Exporter();
    Charger();

    const auto echecs = Envoyer({0, 1, 2, 3});

    ASSERT_EQ(echecs.size(), 1u);
    // The fax without a file still counts among the four and is announced first, being the newest.
    EXPECT_EQ(suivi_.debuts, (std::vector<std::string>{"1/4 FAX00004.DAT", "2/4 FAX00003.DAT", "3/4 FAX00002.DAT",
                                                        "4/4 FAX00001.DAT"}));
    // 70000 + 10 + 40000; the missing file adds nothing, so the progress can still end exactly at
    // the total.
    const unsigned long long total = 110010;
    ASSERT_FALSE(suivi_.avances.empty());
    EXPECT_EQ(suivi_.avances.back().first, total);
    bool pendantUneCopie = false;
    for (std::size_t i = 0; i < suivi_.avances.size(); ++i) {
        EXPECT_EQ(suivi_.avances[i].second, total);
        if (i > 0) {
            // Equal values are allowed, since a report may repeat the amount already reached;
            // going back is not.
            EXPECT_GE(suivi_.avances[i].first, suivi_.avances[i - 1].first);
        }
        const unsigned long long faits = suivi_.avances[i].first;
        // Copies run from newest to oldest, so the sums between files are 0, 40000, 40010 and
        // 110010. Any other value can only have been reported while a file was being copied.
        if (faits != 0 && faits != 40000 && faits != 40010 && faits != total)
            pendantUneCopie = true;
    }
    EXPECT_TRUE(pendantUneCopie);
}

} // namespace
