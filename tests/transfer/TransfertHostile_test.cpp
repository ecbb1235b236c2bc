// A disk from outside names what it likes: hostile names, its journal or a program named as a
// fax, links to elsewhere. None of it is carried, deleted or followed.

#include "tests/transfer/EssaiTransfert.h"

#include "journal/Existence.h"

namespace {

TEST_F(Transfert, HostileNamesAreLeftOutAndNothingOutsideTheFoldersIsTouched) {
    // Source and target at different depths, so that "..\" would reach a real file.
    DossierTemporaire racine;
    const std::string dehors = racine.Chemin() + "a\\";
    direction_.RepSource = dehors + "src\\";
    direction_.RepCible = racine.Chemin() + "b\\";
    direction_.JournalSource = direction_.RepSource + "Recu.jrn";
    direction_.JournalCible = direction_.RepCible + "Recu.jrn";
    for (const auto& d : {dehors, direction_.RepSource, direction_.RepCible})
        ASSERT_TRUE(CreateDirectoryA(d.c_str(), nullptr));
    EcrireOctets(dehors + "x.dat", "dehors");
    const std::vector<FaxRecu> hostiles = {Fax(1, "..\\x.dat"), Fax(2, "*.*"), Fax(3, "CON.DAT"),
                                           Fax(4, "A\x01" "B.DAT")};
    std::vector<FaxRecu> journal = hostiles;
    journal.push_back(Fax(5, "NORMAL.DAT"));
    EcrireOctets(direction_.JournalSource, OctetsJournal(journal));
    PoserImages(direction_.RepSource, {"NORMAL.DAT"});
    Charger();

    const auto echecs = Envoyer({0, 1, 2, 3, 4});

    ASSERT_EQ(echecs.size(), 4u);
    const std::string attendus[] = {"A\x01" "B.DAT", "CON.DAT", "*.*", "..\\x.dat"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(echecs[i].fichier, attendus[i]);
        EXPECT_EQ(echecs[i].raison, "nom de fichier non admis");
    }
    EXPECT_EQ(LireOctets(dehors + "x.dat"), "dehors");
    EXPECT_EQ(ContenuDossier(racine.Chemin()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ContenuDossier(dehors), (std::vector<std::string>{"src", "x.dat"}));
    EXPECT_EQ(ContenuDossier(direction_.RepCible), (std::vector<std::string>{"NORMAL.DAT", "Recu.jrn"}));
    EXPECT_EQ(LireOctets(direction_.JournalCible), OctetsJournal({Fax(5, "NORMAL.DAT")}));
    EXPECT_EQ(LireOctets(direction_.JournalSource), OctetsJournal(hostiles));
    EXPECT_EQ(lignes_.size(), 4u);
}

// A disk from outside names what it likes: its journal (by any spelling, or a rewrite's
// temporary file) is never carried nor deleted as a fax, and what Windows would run stays on
// the disk; both stay listed there, with their reasons, and the other faxes go.
TEST_F(Transfert, ImportCarriesNeitherAJournalNorAProgramFromTheFloppy) {
    const std::vector<FaxRecu> restent = {Fax(2, "recu.JRN"), Fax(3, "LIRE.BAT"), Fax(4, "SETUP.EXE"),
                                          Fax(5, "Recu.$01")};
    std::vector<FaxRecu> journal = restent;
    journal.insert(journal.begin(), Fax(1, "FAX00001.DAT"));
    journal.push_back(Fax(6, "FAX00006.DAT"));
    EcrireOctets(direction_.RepFax + "Recu.jrn", "");
    EcrireOctets("A:\\Recu.jrn", OctetsJournal(journal));
    PoserImages("A:\\", {"FAX00001.DAT", "LIRE.BAT", "SETUP.EXE", "Recu.$01", "FAX00006.DAT"});
    Importer();
    Charger();

    const auto echecs = Envoyer({0, 1, 2, 3, 4, 5});

    std::map<std::string, std::string> raisons;
    for (const auto& e : echecs)
        raisons[e.fichier] = e.raison;
    EXPECT_EQ(raisons, (std::map<std::string, std::string>{{"recu.JRN", "nom de fichier non admis"},
                                                           {"LIRE.BAT", RaisonPasUneImage},
                                                           {"SETUP.EXE", RaisonPasUneImage},
                                                           {"Recu.$01", "nom de fichier non admis"}}));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal(restent));
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"LIRE.BAT", "Recu.$01", "Recu.jrn", "SETUP.EXE"}));
    EXPECT_EQ(ContenuDossier(recus_), (std::vector<std::string>{"FAX00001.DAT", "FAX00006.DAT"}));
    EXPECT_EQ(LireOctets(direction_.RepFax + "Recu.jrn"), OctetsJournal({Fax(6, "FAX00006.DAT"), Fax(1, "FAX00001.DAT")}));
}

// The same from the fax program's side: its own journal named by a record stays where it is.
TEST_F(Transfert, ExportNeverCarriesTheFaxProgramsJournal) {
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "RECU.JRN")}));
    Exporter();
    direction_.RepSource = direction_.RepFax; // images beside the journal, so that the name reaches it
    PoserImages(direction_.RepSource, {"FAX00001.DAT"});
    Charger();

    const auto echecs = Envoyer({0, 1});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].raison, "nom de fichier non admis");
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "Recu.jrn"}));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, "FAX00001.DAT")}));
}

// Another name of the journal's own file (a hard link, as a short name would be) is no fax
// either: it is known by its identity, and neither carried nor left in the target.
TEST_F(Transfert, ExportKnowsTheFaxProgramsJournalUnderAnotherName) {
    EcrireOctets(direction_.RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00009.DAT")}));
    Exporter();
    direction_.RepSource = direction_.RepFax;
    PoserImages(direction_.RepSource, {"FAX00001.DAT"});
    ASSERT_TRUE(CreateHardLinkA((direction_.RepSource + "FAX00009.DAT").c_str(), direction_.JournalSource.c_str(), nullptr));
    Charger();

    const auto echecs = Envoyer({0, 1});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].fichier, "FAX00009.DAT");
    EXPECT_EQ(echecs[0].raison, "nom de fichier non admis");
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "Recu.jrn"}));
}

// A link on the floppy, where its journal or a fax's file should be, is never read nor written
// through: the file it points to, elsewhere on the PC, stays as it was.
TEST_F(Transfert, ALinkOnTheFloppyIsNeverFollowed) {
    DossierTemporaire ailleurs;
    const std::string lettre = ailleurs.Chemin() + "lettre.txt";
    const std::string texte = "Une lettre qui n'est pas un journal de fax, ni un multiple de 283 octets.";
    EcrireOctets(lettre, texte);
    struct LiensOtes {
        ~LiensOtes() { // before what they point to goes
            OterLien("A:\\Recu.jrn");
            OterLien("A:\\FAX00001.DAT");
        }
    } liensOtes;

    // The floppy's journal a link: neither listed nor appended to.
    LienSymbolique(lettre, "A:\\Recu.jrn");
    ASSERT_EQ(LireOctets("A:\\Recu.jrn"), texte); // a link indeed
    try {
        FichierJournal journal = OuvrirAjout("A:\\Recu.jrn");
        ADD_FAILURE() << "a link taken as the floppy's journal";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), CodeHorsDuDisque);
    }
    Importer();
    EXPECT_THROW(Charger(), EInOutError);
    EXPECT_EQ(LireOctets(lettre), texte);
    OterLien("A:\\Recu.jrn");

    // A fax's file a link: it stays on the floppy, the file it points to stays where it is.
    EcrireOctets(direction_.RepFax + "Recu.jrn", "");
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")}));
    PoserImages("A:\\", {"FAX00002.DAT"});
    LienSymbolique(lettre, "A:\\FAX00001.DAT");
    Charger();

    const auto echecs = Envoyer({0, 1});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].fichier, "FAX00001.DAT");
    EXPECT_EQ(echecs[0].raison, "lien vers un autre emplacement");
    EXPECT_EQ(ContenuDossier(recus_), std::vector<std::string>{"FAX00002.DAT"});
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, "FAX00001.DAT")}));
    EXPECT_EQ(LireOctets(lettre), texte);
}

} // namespace

namespace {

// A folder under a fax's name is told as a folder, on either side, never as a protected disk;
// the console's and the clock's device names and the scripts, packages and disk images of a
// disk from outside stay where they are, whatever Windows' own check of types says.
class NomsHostiles : public Transfert {
protected:
    // Each fax but FAX00001.DAT stays for its reason; the folders among them are made as folders.
    void Essayer(bool import, const std::map<std::string, std::string>& attendues,
                 const std::vector<std::string>& dossiers) {
        import ? Importer() : Exporter();
        std::vector<FaxRecu> journal = {Fax(1, "FAX00001.DAT")};
        std::vector<std::string> images = {"FAX00001.DAT"};
        int jour = 2;
        for (const auto& [nom, raison] : attendues) {
            journal.push_back(Fax(jour++, nom));
            if (std::find(dossiers.begin(), dossiers.end(), nom) == dossiers.end() && EstNomSimple(nom))
                images.push_back(nom);
        }
        for (const std::string& dossier : dossiers)
            ASSERT_TRUE(CreateDirectoryA((direction_.RepSource + dossier).c_str(), nullptr));
        EcrireOctets(direction_.JournalCible, "");
        EcrireOctets(direction_.JournalSource, OctetsJournal(journal));
        PoserImages(direction_.RepSource, images);
        Charger();
        std::vector<std::size_t> toutes;
        for (std::size_t i = 0; i < journal.size(); ++i)
            toutes.push_back(i);

        const auto echecs = Envoyer(toutes);

        std::map<std::string, std::string> raisons;
        for (const auto& e : echecs)
            raisons[e.fichier] = e.raison;
        EXPECT_EQ(raisons, attendues);
        for (const std::string& dossier : dossiers) {
            const DWORD attributs = GetFileAttributesA((direction_.RepSource + dossier).c_str());
            EXPECT_TRUE(attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY) != 0) << dossier;
        }
        EXPECT_EQ(LireOctets(direction_.JournalCible), OctetsJournal({Fax(1, "FAX00001.DAT")}));
        EXPECT_TRUE(FichierExiste(direction_.RepCible + "FAX00001.DAT"));
    }
};

TEST_F(NomsHostiles, AnExportedFolderIsToldAsAFolder) {
    Essayer(false, {{"FAX00002.DAT", "le fichier est un dossier"}}, {"FAX00002.DAT"});
}

TEST_F(NomsHostiles, AnImportLeavesFoldersConsoleNamesScriptsPackagesAndDiskImagesOnTheDisk) {
    Essayer(true,
            {{"FAX00002.DAT", "le fichier est un dossier"},
             {"CONIN$", "nom de fichier non admis"},
             {"conout$.DAT", "nom de fichier non admis"},
             {"CLOCK$.DAT", "nom de fichier non admis"},
             {"LIRE.PY", RaisonPasUneImage},
             {"DISQUE.ISO", RaisonPasUneImage},
             {"DISQUE.VHDX", RaisonPasUneImage},
             {"PAQUET.MSIX", RaisonPasUneImage}},
            {"FAX00002.DAT"});
}

} // namespace
