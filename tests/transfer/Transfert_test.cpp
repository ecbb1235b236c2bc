// The transfer on real folders: the fax program's folder is a temporary folder, the floppy
// is drive A: of the test prefix (emptied before and after each test).

#include "transfer/Transfert.h"
#include "faxlist/Chargement.h"
#include "faxlist/Chronologie.h"
#include "tests/support/Fichiers.h"
#include "transfer/Chemins.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A fax received on the given day of March; the day also seeds the record's other bytes,
// so a record built again with another file name differs from it only in that name.
FaxRecu Fax(int jour, const std::string& fichier, std::uint16_t present = 1) {
    ChampsFiche champs;
    champs.emetteur = "Emetteur " + std::to_string(jour);
    champs.date = (jour < 10 ? "0" : "") + std::to_string(jour) + "/03/24";
    champs.fichier = fichier;
    champs.present = present;
    return FaireFiche(champs, static_cast<unsigned>(jour));
}

std::string Image(const std::string& nom) { return "image de " + nom; }

std::vector<std::string> Noms(const std::vector<LigneFax>& lignes) {
    std::vector<std::string> noms;
    for (const auto& ligne : lignes)
        noms.push_back(ligne.FichierAffiche());
    return noms;
}

class Transfert : public ::testing::Test {
protected:
    void SetUp() override {
        ViderDossier(RepDisquette);
        RepFax = fax_.Chemin();
        recus_ = RepFax + SousRepRecus;
        ASSERT_TRUE(CreateDirectoryA(recus_.c_str(), nullptr));
    }

    void TearDown() override {
        ViderDossier(RepDisquette);
        for (std::string* chemin : {&RepFax, &JournalSource, &JournalCible, &RepSource, &RepCible})
            chemin->clear();
    }

    // Lists the source journal as the window does: rows of the listed records, newest first.
    void Charger() {
        RemplirLignes(lignes_, JournalSource);
        TrierLignes(lignes_);
    }

    // Transfers as the window does; an error that ended it is thrown as its message.
    std::vector<FaxNonTransfere> Envoyer(const std::vector<std::size_t>& selection) {
        FichierJournal cible = OuvrirAjout(JournalCible);
        return Conclure(Transferer(cible, lignes_, selection, suivi_));
    }

    std::vector<FaxNonTransfere> Conclure(const BilanTransfert& bilan) {
        RetirerLignes(lignes_, bilan.partis);
        if (!bilan.erreur.empty())
            throw std::runtime_error(bilan.erreur);
        return bilan.restes;
    }

    static void PoserImages(const std::string& dossier, const std::vector<std::string>& noms) {
        for (const auto& nom : noms)
            EcrireOctets(dossier + nom, Image(nom));
    }

    DossierTemporaire fax_;
    std::string recus_;
    std::vector<LigneFax> lignes_;
    SuiviTransfert suivi_;
};

TEST_F(Transfert, ExportCopiesSelectedFaxesAndAppendsThemNewestFirst) {
    const FaxRecu ancien = Fax(20, "ANCIEN.DAT");
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({ancien}));
    const std::vector<FaxRecu> journalFax = {Fax(2, "FAX00002.DAT"), Fax(1, "FAX00001.DAT"), Fax(5, "FAX00005.DAT"),
                                             Fax(3, "FAX00003.DAT")};
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal(journalFax));
    PoserImages(recus_, {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT", "FAX00005.DAT"});
    FixerCheminsExport();
    Charger();
    ASSERT_EQ(Noms(lignes_),
              (std::vector<std::string>{"FAX00005.DAT", "FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}));

    EXPECT_TRUE(Envoyer({1, 2, 3}).empty());

    EXPECT_EQ(LireOctets("A:\\Recu.jrn"),
              OctetsJournal({ancien, Fax(3, "FAX00003.DAT"), Fax(2, "FAX00002.DAT"), Fax(1, "FAX00001.DAT")}));
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT", "Recu.jrn"}));
    for (const std::string nom : {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"}) {
        EXPECT_EQ(LireOctets("A:\\" + nom), Image(nom));
        EXPECT_EQ(LireOctets(recus_ + nom), Image(nom));
    }
    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal(journalFax));
    EXPECT_EQ(lignes_.size(), 4u);
}

TEST_F(Transfert, ExportUnderATakenNameGivesTheFreeNameToFileAndRecordButNotToTheRow) {
    EcrireOctets("A:\\FAX00019.DAT", "déjà là");
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00019.DAT")}));
    PoserImages(recus_, {"FAX00019.DAT"});
    FixerCheminsExport();
    Charger();

    EXPECT_TRUE(Envoyer({0}).empty());

    EXPECT_EQ(LireOctets("A:\\FAX00019.DAT"), "déjà là");
    EXPECT_EQ(LireOctets("A:\\FAX00020.DAT"), Image("FAX00019.DAT"));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, "FAX00020.DAT")}));
    ASSERT_EQ(lignes_.size(), 1u);
    EXPECT_EQ(lignes_[0].Texte(FaxRecu::ColFichier), "FAX00019.DAT");
    EXPECT_EQ(lignes_[0].Fiche().octets, Fax(1, "FAX00020.DAT").octets);
}

TEST_F(Transfert, ExportOfTwoFaxesOfOneNameCountsTheLowerOneUp) {
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00007.DAT"), Fax(2, "FAX00007.DAT")}));
    PoserImages(recus_, {"FAX00007.DAT"});
    FixerCheminsExport();
    Charger();

    EXPECT_TRUE(Envoyer({0, 1}).empty());

    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(2, "FAX00007.DAT"), Fax(1, "FAX00008.DAT")}));
    EXPECT_EQ(LireOctets("A:\\FAX00007.DAT"), Image("FAX00007.DAT"));
    EXPECT_EQ(LireOctets("A:\\FAX00008.DAT"), Image("FAX00007.DAT"));
}

TEST_F(Transfert, ImportMovesFaxesAndRewritesTheFloppyJournalOldestFirstWithoutThem) {
    const FaxRecu ancien = Fax(20, "ANCIEN.DAT");
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({ancien}));
    EcrireOctets(recus_ + "FAX00003.DAT", "déjà là");
    EcrireOctets("A:\\Recu.jrn",
                 OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(4, "FAX00004.DAT"), Fax(2, "FAX00002.DAT"),
                                Fax(9, "CACHE.DAT", 0), Fax(3, "FAX00003.DAT")}));
    PoserImages("A:\\", {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT", "FAX00004.DAT"});
    FixerCheminsImport();
    Charger();
    ASSERT_EQ(Noms(lignes_),
              (std::vector<std::string>{"FAX00004.DAT", "FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}));

    EXPECT_TRUE(Envoyer({1, 3}).empty());

    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal({ancien, Fax(3, "FAX00004.DAT"), Fax(1, "FAX00001.DAT")}));
    EXPECT_EQ(LireOctets(recus_ + "FAX00003.DAT"), "déjà là");
    EXPECT_EQ(LireOctets(recus_ + "FAX00004.DAT"), Image("FAX00003.DAT"));
    EXPECT_EQ(LireOctets(recus_ + "FAX00001.DAT"), Image("FAX00001.DAT"));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(2, "FAX00002.DAT"), Fax(4, "FAX00004.DAT")}));
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00002.DAT", "FAX00004.DAT", "Recu.jrn"}));
    EXPECT_EQ(Noms(lignes_), (std::vector<std::string>{"FAX00004.DAT", "FAX00002.DAT"}));
}

TEST_F(Transfert, ExportWithNoSelectionCreatesAnEmptyTargetJournalOnly) {
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT")}));
    PoserImages(recus_, {"FAX00001.DAT"});
    FixerCheminsExport();
    Charger();

    EXPECT_TRUE(Envoyer({}).empty());

    EXPECT_EQ(ContenuDossier("A:\\"), std::vector<std::string>{"Recu.jrn"});
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), "");
    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal({Fax(1, "FAX00001.DAT")}));
}

TEST_F(Transfert, ImportWithNoSelectionRewritesTheFloppyJournalFromAllRows) {
    EcrireOctets("A:\\Recu.jrn",
                 OctetsJournal({Fax(2, "FAX00002.DAT"), Fax(9, "CACHE.DAT", 0), Fax(1, "FAX00001.DAT")}));
    FixerCheminsImport();
    Charger();

    EXPECT_TRUE(Envoyer({}).empty());

    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), "");
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")}));
    EXPECT_EQ(lignes_.size(), 2u);
}

TEST_F(Transfert, ImportLeavesAFaxWithoutItsFileOnTheFloppyWithItsRecordAsRead) {
    // FAX00001.DAT is taken in Recus\, so the missing fax gets a free name before its move fails.
    EcrireOctets(recus_ + "FAX00001.DAT", "déjà là");
    const FaxRecu sansImage = Fax(1, "FAX00001.DAT");
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({sansImage, Fax(2, "FAX00002.DAT")}));
    PoserImages("A:\\", {"FAX00002.DAT"});
    FixerCheminsImport();
    Charger();

    const auto echecs = Envoyer({0, 1});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].fichier, "FAX00001.DAT");
    EXPECT_EQ(echecs[0].raison, "fichier introuvable dans le dossier source");
    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal({Fax(2, "FAX00002.DAT")}));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({sansImage}));
    ASSERT_EQ(lignes_.size(), 1u);
    EXPECT_EQ(lignes_[0].Fiche().octets, sansImage.octets);
    EXPECT_EQ(ContenuDossier(recus_), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT"}));
}

TEST_F(Transfert, ExportLeavesOutAFaxWithoutItsFileAndAppendsNoRecordForIt) {
    EcrireOctets("A:\\FAX00001.DAT", "déjà là");
    const FaxRecu sansImage = Fax(1, "FAX00001.DAT");
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({sansImage, Fax(2, "FAX00002.DAT")}));
    PoserImages(recus_, {"FAX00002.DAT"});
    FixerCheminsExport();
    Charger();

    const auto echecs = Envoyer({0, 1});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].fichier, "FAX00001.DAT");
    EXPECT_EQ(echecs[0].raison, "fichier introuvable dans le dossier source");
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(2, "FAX00002.DAT")}));
    EXPECT_EQ(lignes_[1].Fiche().octets, sansImage.octets);
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}));
}

TEST_F(Transfert, ImportIntoAMissingImageFolderBlamesTheDestination) {
    ASSERT_TRUE(RemoveDirectoryA(recus_.c_str()));
    const FaxRecu fiche = Fax(1, "FAX00001.DAT");
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({fiche}));
    PoserImages("A:\\", {"FAX00001.DAT"});
    FixerCheminsImport();
    Charger();

    const auto echecs = Envoyer({0});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].raison, "dossier de destination introuvable");
    EXPECT_EQ(LireOctets("A:\\FAX00001.DAT"), Image("FAX00001.DAT"));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({fiche}));
    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), "");
    EXPECT_EQ(lignes_.size(), 1u);
}

TEST_F(Transfert, ExportOntoANameHeldByASubFolderLeavesTheFolderAlone) {
    ASSERT_TRUE(CreateDirectoryA("A:\\FAX00001.DAT", nullptr));
    EcrireOctets("A:\\FAX00001.DAT\\dedans", "dedans");
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT")}));
    PoserImages(recus_, {"FAX00001.DAT"});
    FixerCheminsExport();
    Charger();

    const auto echecs = Envoyer({0});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].fichier, "FAX00001.DAT");
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), "");
    EXPECT_EQ(LireOctets("A:\\FAX00001.DAT\\dedans"), "dedans");
}

TEST_F(Transfert, HostileNamesAreLeftOutAndNothingOutsideTheFoldersIsTouched) {
    // Source and target at different depths, so that "..\" would reach a real file.
    DossierTemporaire racine;
    const std::string dehors = racine.Chemin() + "a\\";
    RepSource = dehors + "src\\";
    RepCible = racine.Chemin() + "b\\";
    JournalSource = RepSource + "Recu.jrn";
    JournalCible = RepCible + "Recu.jrn";
    for (const auto& d : {dehors, RepSource, RepCible})
        ASSERT_TRUE(CreateDirectoryA(d.c_str(), nullptr));
    EcrireOctets(dehors + "x.dat", "dehors");
    const std::vector<FaxRecu> hostiles = {Fax(1, "..\\x.dat"), Fax(2, "*.*"), Fax(3, "CON.DAT"),
                                           Fax(4, "A\x01" "B.DAT")};
    std::vector<FaxRecu> journal = hostiles;
    journal.push_back(Fax(5, "NORMAL.DAT"));
    EcrireOctets(JournalSource, OctetsJournal(journal));
    PoserImages(RepSource, {"NORMAL.DAT"});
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
    EXPECT_EQ(ContenuDossier(RepCible), (std::vector<std::string>{"NORMAL.DAT", "Recu.jrn"}));
    EXPECT_EQ(LireOctets(JournalCible), OctetsJournal({Fax(5, "NORMAL.DAT")}));
    EXPECT_EQ(LireOctets(JournalSource), OctetsJournal(hostiles));
    EXPECT_EQ(lignes_.size(), 4u);
}

// A target journal that takes no record: the fax whose record failed goes back to where
// its record says, the error passes on, and nothing is lost on either side.
TEST_F(Transfert, ImportPutsTheFileBackWhenItsRecordCannotBeAppended) {
    const std::vector<FaxRecu> journal = {Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")};
    EcrireOctets("A:\\Recu.jrn", OctetsJournal(journal));
    PoserImages("A:\\", {"FAX00001.DAT", "FAX00002.DAT"});
    EcrireOctets(recus_ + "FAX00002.DAT", "déjà là");
    FixerCheminsImport();
    Charger();

    FichierJournal fermee;
    EXPECT_THROW(Conclure(Transferer(fermee, lignes_, {0, 1}, suivi_)), std::runtime_error);

    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}));
    EXPECT_EQ(LireOctets("A:\\FAX00002.DAT"), Image("FAX00002.DAT"));
    EXPECT_EQ(ContenuDossier(recus_), std::vector<std::string>{"FAX00002.DAT"});
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal(journal));
    ASSERT_EQ(lignes_.size(), 2u);
    EXPECT_EQ(lignes_[0].Fiche().octets, journal[1].octets);
}

TEST_F(Transfert, ExportRemovesTheCopyWhenItsRecordCannotBeAppended) {
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT")}));
    PoserImages(recus_, {"FAX00001.DAT"});
    FixerCheminsExport();
    Charger();

    FichierJournal fermee;
    EXPECT_THROW(Conclure(Transferer(fermee, lignes_, {0}, suivi_)), std::runtime_error);

    EXPECT_TRUE(ContenuDossier("A:\\").empty());
    EXPECT_EQ(LireOctets(recus_ + "FAX00001.DAT"), Image("FAX00001.DAT"));
}

// The floppy journal held open elsewhere cannot be replaced: the faxes already carried stay
// in the target, and the floppy journal keeps every old record, so none is lost.
TEST_F(Transfert, ImportKeepsTheOldFloppyJournalWholeWhenItsRewriteFails) {
    const std::vector<FaxRecu> journal = {Fax(1, "FAX00001.DAT"), Fax(9, "CACHE.DAT", 0), Fax(2, "FAX00002.DAT")};
    const std::string avant = OctetsJournal(journal);
    EcrireOctets("A:\\Recu.jrn", avant);
    PoserImages("A:\\", {"FAX00001.DAT", "FAX00002.DAT"});
    FixerCheminsImport();
    Charger();

    HANDLE tenu = CreateFileA("A:\\Recu.jrn", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    EXPECT_THROW(Envoyer({0}), std::runtime_error);
    CloseHandle(tenu);

    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), avant);
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "Recu.jrn"}));
    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal({Fax(2, "FAX00002.DAT")}));
    EXPECT_EQ(LireOctets(recus_ + "FAX00002.DAT"), Image("FAX00002.DAT"));
    EXPECT_EQ(Noms(lignes_), (std::vector<std::string>{"FAX00002.DAT", "FAX00001.DAT"}));
}

TEST(MessageBilan, ListsEachFaxLeftOutWithItsReasonAfterTheEndingError) {
    auto bilan = [](std::vector<FaxNonTransfere> restes, std::string erreur) {
        BilanTransfert b;
        b.restes = std::move(restes);
        b.erreur = std::move(erreur);
        return MessageBilan(b);
    };
    EXPECT_EQ(bilan({}, ""), "");
    EXPECT_EQ(bilan({{"FAX00001.DAT", "disque plein"}}, ""), "Ce fax n'a pas été transféré :\nFAX00001.DAT : disque plein");
    EXPECT_EQ(bilan({{"FAX00001.DAT", "disque plein"}, {"*.*", "nom de fichier non admis"}}, ""),
              "Ces fax n'ont pas été transférés :\nFAX00001.DAT : disque plein\n*.* : nom de fichier non admis");
    EXPECT_EQ(bilan({{"FAX00001.DAT", "disque plein"}}, "Disque plein"),
              "Disque plein\n\nCe fax n'a pas été transféré :\nFAX00001.DAT : disque plein");
}

} // namespace
