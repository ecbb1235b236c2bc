// The transfer on real folders: the fax program's folder is a temporary folder, the floppy
// is drive A: of the test prefix (emptied before and after each test).

#include "transfer/Bilan.h"
#include "transfer/Transfert.h"
#include "faxlist/Chargement.h"
#include "faxlist/Chronologie.h"
#include "tests/support/Csv.h"
#include "tests/support/Fichiers.h"
#include "tests/support/Programme.h"
#include "transfer/Chemins.h"
#include "transfer/CopieVerifiee.h"
#include "transfer/DejaPresent.h"
#include "transfer/NomLibre.h"
#include "transfer/EcritureDifferee.h"
#include "transfer/Historique.h"
#include "transfer/Sha256.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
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
// 40,000 bytes times the fax's number (FAX00003.DAT: 120,000), several blocks of a copy.
std::string Grande(const std::string& nom) {
    const int numero = nom[7] - '0';
    return std::string(40000 * static_cast<std::size_t>(numero), static_cast<char>('a' + numero));
}

// A progress listener whose callbacks act at a chosen moment and that keeps what it heard.
class SuiviEssai : public SuiviTransfert {
public:
    std::function<void(std::size_t rang)> auDebut;
    std::function<bool(std::size_t rang, unsigned long long faits)> arreter;
    std::vector<std::string> debuts;                                      // "rang/nombre nom"
    std::vector<std::pair<unsigned long long, unsigned long long>> avances; // (faits, total)

    void DebutFax(std::size_t rang, std::size_t nombre, const std::string& nom) override {
        rang_ = rang;
        debuts.push_back(std::to_string(rang) + "/" + std::to_string(nombre) + " " + nom);
        if (auDebut)
            auDebut(rang);
    }
    void Progression(unsigned long long faits, unsigned long long total) override {
        avances.emplace_back(faits, total);
    }
    bool ArretDemande() override {
        return arreter && arreter(rang_, avances.empty() ? 0 : avances.back().first);
    }

private:
    std::size_t rang_ = 0;
};

// The floppy taken out of drive A: (its folder renamed: every call on A: fails) until put back.
class DisquetteRetiree {
public:
    // The folder behind drive A: (TRAMEL_DISQUETTE), or behind E: (TRAMEL_DISQUE_E).
    explicit DisquetteRetiree(const char* variable = "TRAMEL_DISQUETTE") : variable_(variable) {}
    void Retirer() {
        if (!retiree_ && MoveFileA(Dossier().c_str(), (Dossier() + ".absente").c_str()))
            retiree_ = true;
    }
    ~DisquetteRetiree() {
        if (retiree_)
            MoveFileA((Dossier() + ".absente").c_str(), Dossier().c_str());
    }

private:
    std::string Dossier() const {
        const char* unix = std::getenv(variable_);
        if (!unix)
            throw std::runtime_error(std::string(variable_) + " is not set: run the tests through scripts/wine-run");
        std::string chemin = std::string("Z:") + unix;
        std::replace(chemin.begin(), chemin.end(), '/', '\\');
        return chemin;
    }
    const char* variable_;
    bool retiree_ = false;
};

// A file held open by another program for as long as this lives.
class FichierTenu {
public:
    FichierTenu(const std::string& chemin, DWORD partage)
        : h_(CreateFileA(chemin.c_str(), GENERIC_READ, partage, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr)) {
        if (h_ == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot hold " + chemin);
    }
    ~FichierTenu() { CloseHandle(h_); }
    FichierTenu(const FichierTenu&) = delete;
    FichierTenu& operator=(const FichierTenu&) = delete;

private:
    HANDLE h_;
};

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
        FixerFichierHistorique(historique_);
        AttenteHistorique = 60000; // a transfer returns with its lines written, as on a sound disk
    }

    void TearDown() override {
        AlterationRelecture = nullptr;
        EcritureFiche = WriteFile;
        VidageJournal = FlushFileBuffers;
        EffacementSource = DeleteFileA;
        FixerFichierHistorique("");
        AttenteHistorique = attenteAvant_;
        EchecsHistorique();
        ViderDossier(RepDisquette);
        for (std::string* chemin : {&RepFax, &JournalSource, &JournalCible, &RepSource, &RepCible})
            chemin->clear();
    }

    // Lists the source journal as the window does: rows of the listed records, newest first.
    void Charger() {
        lu_ = RemplirLignes(lignes_, JournalSource);
        TrierLignes(lignes_);
    }

    // Transfers as the window does; an error that ended it is thrown as its message.
    std::vector<FaxNonTransfere> Envoyer(const std::vector<std::size_t>& selection) {
        FichierJournal cible = OuvrirAjout(JournalCible);
        return Conclure(Transferer(cible, lignes_, selection, suivi_, lu_));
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
    // FAX00001 to FAX00003 of the 1st to the 3rd on the floppy, its journal oldest first, an
    // empty journal in the fax folder: an import of three, listed newest first.
    void PreparerImportDeTrois(std::string (*image)(const std::string&)) {
        ViderDossier(RepDisquette);
        ViderDossier(recus_);
        EcrireOctets(RepFax + "Recu.jrn", "");
        EcrireOctets("A:\\Recu.jrn",
                     OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "FAX00003.DAT")}));
        for (const std::string nom : {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"})
            EcrireOctets("A:\\" + nom, image(nom));
        FixerCheminsImport();
        Charger();
    }

    // Every fax of the list is listed by at least one journal with its whole file beside
    // it, and each journal ends on a whole record.
    void AucunFaxPerdu(const std::vector<std::pair<int, std::string>>& faxes) {
        const std::pair<std::string, std::string> cotes[] = {{"A:\\Recu.jrn", "A:\\"}, {RepFax + "Recu.jrn", recus_}};
        for (const auto& [journal, dossier] : cotes)
            EXPECT_EQ(LireOctets(journal).size() % FaxRecu::Longueur, 0u) << journal;
        for (const auto& [jour, nom] : faxes) {
            bool trouve = false;
            for (const auto& [journal, dossier] : cotes) {
                for (const FaxRecu& fiche : FichesDe(LireOctets(journal))) {
                    if (fiche.octets == Fax(jour, fiche.Fichier()).octets && Existe(dossier + fiche.Fichier()) &&
                        LireOctets(dossier + fiche.Fichier()) == Image(nom))
                        trouve = true;
                }
            }
            EXPECT_TRUE(trouve) << nom << " lost";
        }
    }

    // The history's lines by the fax's name before the transfer: each line's result and SHA-256.
    struct Trace {
        std::vector<std::string> resultats, sha;
    };
    std::map<std::string, Trace> Historique() const {
        std::map<std::string, Trace> traces;
        if (!Existe(historique_))
            return traces;
        const auto lignes = LignesCsv(LireOctets(historique_));
        for (std::size_t i = 1; i < lignes.size(); ++i) {
            const auto champs = ChampsCsv(lignes[i]);
            EXPECT_EQ(champs.size(), 17u) << lignes[i];
            if (champs.size() != 17u)
                continue;
            traces[champs[11]].resultats.push_back(champs[15]);
            traces[champs[11]].sha.push_back(champs[14]);
        }
        return traces;
    }

    std::vector<LigneFax> lignes_;
    JournalLu lu_; // what the rows were loaded from
    SuiviEssai suivi_;
    DossierTemporaire dossierHistorique_;
    const std::string historique_ = dossierHistorique_.Chemin() + "Historique.csv";
    const DWORD attenteAvant_ = AttenteHistorique;
};

const std::string Transfere = "transf\xC3\xA9r\xC3\xA9";
const std::string Reste = "rest\xC3\xA9";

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

TEST_F(Transfert, ImportOfTwoFaxesOfOneFileCarriesBothAndLeavesNoLeftover) {
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({Fax(1, "FAX00007.DAT"), Fax(2, "FAX00007.DAT")}));
    PoserImages("A:\\", {"FAX00007.DAT"});
    FixerCheminsImport();
    Charger();

    FichierJournal cible = OuvrirAjout(JournalCible);
    const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi_, lu_);

    EXPECT_EQ(MessageBilan(bilan), "");
    ASSERT_EQ(bilan.portes.size(), 2u);
    EXPECT_EQ(bilan.portes[1].nouveau, "FAX00008.DAT") << "the new name, for the band and a report";
    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal({Fax(2, "FAX00007.DAT"), Fax(1, "FAX00008.DAT")}));
    EXPECT_EQ(LireOctets(recus_ + "FAX00008.DAT"), Image("FAX00007.DAT"));
    EXPECT_EQ(ContenuDossier("A:\\"), std::vector<std::string>{"Recu.jrn"});
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), "");
}

// One record listed twice with one file is one fax: the second row of a selection finds it in
// the target, just carried, and it goes there once, whichever the direction.
TEST_F(Transfert, AFaxListedTwiceInASelectionIsCarriedOnce) {
    const FaxRecu fiche = Fax(1, "FAX00007.DAT");
    for (const bool exporter : {true, false}) {
        SCOPED_TRACE(exporter ? "export" : "import");
        ViderDossier(RepDisquette);
        ViderDossier(recus_);
        DeleteFileA(historique_.c_str());
        lignes_.clear();
        EcrireOctets(exporter ? RepFax + "Recu.jrn" : "A:\\Recu.jrn", OctetsJournal({fiche, fiche}));
        EcrireOctets(exporter ? "A:\\Recu.jrn" : RepFax + "Recu.jrn", "");
        PoserImages(exporter ? recus_ : "A:\\", {"FAX00007.DAT"});
        exporter ? FixerCheminsExport() : FixerCheminsImport();
        Charger();

        FichierJournal cible = OuvrirAjout(JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi_, lu_);

        EXPECT_EQ(MessageBilan(bilan), "");
        EXPECT_EQ(bilan.transferes, std::vector<std::string>{"FAX00007.DAT"});
        EXPECT_EQ(bilan.dejaSurCible.size(), 1u);
        EXPECT_EQ(LireOctets(JournalCible), OctetsJournal({fiche}));
        EXPECT_EQ(ContenuDossier(RepCible), exporter ? (std::vector<std::string>{"FAX00007.DAT", "Recu.jrn"})
                                                     : std::vector<std::string>{"FAX00007.DAT"});
        EXPECT_EQ(LireOctets(RepCible + "FAX00007.DAT"), Image("FAX00007.DAT"));
        // An export leaves the source as it was; an import takes both rows and the file off the floppy.
        EXPECT_EQ(LireOctets(JournalSource), exporter ? OctetsJournal({fiche, fiche}) : "");
        EXPECT_EQ(Existe(RepSource + "FAX00007.DAT"), exporter);
        const auto historique = Historique();
        ASSERT_EQ(historique.count("FAX00007.DAT"), 1u);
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
        ViderDossier(RepDisquette);
        ViderDossier(recus_);
        DeleteFileA((RepFax + "Recu.jrn").c_str());
        lignes_.clear();
        PoserImages("A:\\", {cas.part});
        Cas c = cas;
        if (c.reste.empty()) {
            char court[MAX_PATH] = "";
            ASSERT_GT(GetShortPathNameA(("A:\\" + c.part).c_str(), court, MAX_PATH), 0u);
            c.reste = std::string(court).substr(3);
            ASSERT_NE(CleNom(c.reste), CleNom(c.part));
        }
        EcrireOctets("A:\\Recu.jrn", OctetsJournal({Fax(1, c.reste), Fax(2, c.part)}));
        FixerCheminsImport();
        Charger();

        FichierJournal cible = OuvrirAjout(JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0}, suivi_, lu_);

        EXPECT_EQ(MessageBilan(bilan), "");
        EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal({Fax(2, c.part)}));
        EXPECT_EQ(LireOctets(recus_ + c.part), Image(c.part));
        EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, c.reste)}));
        std::vector<std::string> restants{"Recu.jrn", c.part};
        std::sort(restants.begin(), restants.end());
        EXPECT_EQ(ContenuDossier("A:\\"), restants);
        EXPECT_EQ(LireOctets("A:\\" + c.part), Image(c.part));
    }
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

// Nothing carried, nothing to take out: the floppy's journal keeps even its unlisted records.
TEST_F(Transfert, ImportWithNoSelectionLeavesTheFloppyJournalAsItIs) {
    const std::string avant = OctetsJournal({Fax(2, "FAX00002.DAT"), Fax(9, "CACHE.DAT", 0), Fax(1, "FAX00001.DAT")});
    EcrireOctets("A:\\Recu.jrn", avant);
    FixerCheminsImport();
    Charger();

    EXPECT_TRUE(Envoyer({}).empty());

    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), "");
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), avant);
    EXPECT_EQ(ContenuDossier("A:\\"), std::vector<std::string>{"Recu.jrn"});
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
    EXPECT_EQ(echecs[0].raison, "fichier introuvable sur la disquette A");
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
    EXPECT_EQ(echecs[0].raison, "fichier introuvable dans Telvio");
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

// A disk from outside names what it likes: its journal (by any spelling, or a rewrite's
// temporary file) is never carried nor deleted as a fax, and what Windows would run stays on
// the disk; both stay listed there, with their reasons, and the other faxes go.
TEST_F(Transfert, ImportCarriesNeitherAJournalNorAProgramFromTheFloppy) {
    const std::vector<FaxRecu> restent = {Fax(2, "recu.JRN"), Fax(3, "LIRE.BAT"), Fax(4, "SETUP.EXE"),
                                          Fax(5, "Recu.$01")};
    std::vector<FaxRecu> journal = restent;
    journal.insert(journal.begin(), Fax(1, "FAX00001.DAT"));
    journal.push_back(Fax(6, "FAX00006.DAT"));
    EcrireOctets(RepFax + "Recu.jrn", "");
    EcrireOctets("A:\\Recu.jrn", OctetsJournal(journal));
    PoserImages("A:\\", {"FAX00001.DAT", "LIRE.BAT", "SETUP.EXE", "Recu.$01", "FAX00006.DAT"});
    FixerCheminsImport();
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
    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal({Fax(6, "FAX00006.DAT"), Fax(1, "FAX00001.DAT")}));
}

// The same from the fax program's side: its own journal named by a record stays where it is.
TEST_F(Transfert, ExportNeverCarriesTheFaxProgramsJournal) {
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "RECU.JRN")}));
    FixerCheminsExport();
    RepSource = RepFax; // images beside the journal, so that the name reaches it
    PoserImages(RepSource, {"FAX00001.DAT"});
    Charger();

    const auto echecs = Envoyer({0, 1});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].raison, "nom de fichier non admis");
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "Recu.jrn"}));
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, "FAX00001.DAT")}));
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
    FixerCheminsImport();
    EXPECT_THROW(Charger(), EInOutError);
    EXPECT_EQ(LireOctets(lettre), texte);
    OterLien("A:\\Recu.jrn");

    // A fax's file a link: it stays on the floppy, the file it points to stays where it is.
    EcrireOctets(RepFax + "Recu.jrn", "");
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

// A crafted fax program's journal that repeats a record: a handful of its files are compared,
// and a stop ends the comparison.
TEST_F(Transfert, TheAlreadyThereComparisonIsBoundedAndStops) {
    std::vector<FaxRecu> cible;
    for (int i = 0; i < 200; ++i)
        cible.push_back(Fax(1, "FAX" + std::to_string(10000 + i) + ".DAT"));
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal(cible));
    EcrireOctets("A:\\Recu.jrn", OctetsJournal({Fax(1, "FAX00001.DAT")}));
    PoserImages("A:\\", {"FAX00001.DAT"});
    for (int i = 0; i < 200; ++i)
        EcrireOctets(recus_ + "FAX" + std::to_string(10000 + i) + ".DAT",
                     std::string(Image("FAX00001.DAT").size(), 'x')); // same size, other bytes
    FixerCheminsImport();
    Charger();

    FaxPresents presents;
    presents.Lire(JournalCible, RepCible, {lignes_[0].Fiche()});
    int comparaisons = 0;
    EXPECT_FALSE(presents.Contient(lignes_[0].Fiche(), "A:\\FAX00001.DAT", [&] {
        ++comparaisons;
        return false;
    }));
    EXPECT_GT(comparaisons, 0);
    EXPECT_LE(comparaisons, static_cast<int>(CandidatsMax));

    EcrireOctets(recus_ + "FAX10000.DAT", Image("FAX00001.DAT"));
    EXPECT_TRUE(presents.Contient(lignes_[0].Fiche(), "A:\\FAX00001.DAT", [] { return false; }));
    EXPECT_FALSE(presents.Contient(lignes_[0].Fiche(), "A:\\FAX00001.DAT", [] { return true; }));
}

// A target journal that takes no record: the copy whose record failed is removed, the error
// passes on, and nothing is lost on either side.
TEST_F(Transfert, ImportLeavesTheFloppyWholeWhenARecordCannotBeAppended) {
    const std::vector<FaxRecu> journal = {Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")};
    EcrireOctets("A:\\Recu.jrn", OctetsJournal(journal));
    PoserImages("A:\\", {"FAX00001.DAT", "FAX00002.DAT"});
    EcrireOctets(recus_ + "FAX00002.DAT", "déjà là");
    FixerCheminsImport();
    Charger();

    FichierJournal fermee;
    EXPECT_THROW(Conclure(Transferer(fermee, lignes_, {0, 1}, suivi_, lu_)), std::runtime_error);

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
    EXPECT_THROW(Conclure(Transferer(fermee, lignes_, {0}, suivi_, lu_)), std::runtime_error);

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

    BilanTransfert bilan;
    {
        // Held for reading and writing, as the fax program would: it may be read, not replaced.
        FichierTenu tenu("A:\\Recu.jrn", FILE_SHARE_READ | FILE_SHARE_WRITE);
        FichierJournal cible = OuvrirAjout(JournalCible);
        bilan = Transferer(cible, lignes_, {0}, suivi_, lu_);
        RetirerLignes(lignes_, bilan.partis);
    }

    EXPECT_FALSE(bilan.erreur.empty());
    EXPECT_TRUE(bilan.transferes.empty());
    EXPECT_EQ(bilan.nonConfirmes, std::vector<std::string>{"FAX00002.DAT"});
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), avant);
    // The source file stays with the record that lists it.
    EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}));
    EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal({Fax(2, "FAX00002.DAT")}));
    EXPECT_EQ(LireOctets(recus_ + "FAX00002.DAT"), Image("FAX00002.DAT"));
    EXPECT_EQ(Noms(lignes_), (std::vector<std::string>{"FAX00002.DAT", "FAX00001.DAT"}));
}

// An import of three faxes with one fault injected on the way: whatever failed, every fax
// is listed by a journal with its whole file, and the report tells each one's fate.
TEST_F(Transfert, ImportLosesNoFaxWhateverFailsOnTheWay) {
    struct Cas {
        const char* quoi;
        std::function<std::shared_ptr<void>(SuiviEssai&)> poser; // the fault; its end when released
        std::vector<std::string> transferes, restes, nonConfirmes, fichiersRestants;
        bool erreur;
    };
    const std::vector<std::string> tous = {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"};
    const std::vector<Cas> cas = {
        {"source file held without sharing",
         [](SuiviEssai&) { return std::make_shared<FichierTenu>("A:\\FAX00002.DAT", 0); },
         {"FAX00003.DAT", "FAX00001.DAT"},
         {"FAX00002.DAT"},
         {},
         {},
         false},
        {"copy reads back wrong",
         [](SuiviEssai&) {
             AlterationRelecture = [](char* o, std::size_t n) {
                 if (std::string(o, n) == Image("FAX00002.DAT"))
                     o[0] ^= 1;
             };
             return std::shared_ptr<void>();
         },
         {"FAX00003.DAT", "FAX00001.DAT"},
         {"FAX00002.DAT"},
         {},
         {},
         false},
        {"second record cannot be appended",
         [](SuiviEssai& suivi) {
             suivi.auDebut = [](std::size_t rang) {
                 if (rang == 2)
                     EcritureFiche = [](HANDLE h, LPCVOID o, DWORD, LPDWORD n, LPOVERLAPPED) -> BOOL {
                         EcritureFiche = WriteFile; // once: the floppy's rewrite goes through
                         WriteFile(h, o, 100, n, nullptr);
                         SetLastError(ERROR_DISK_FULL);
                         return FALSE;
                     };
             };
             return std::shared_ptr<void>();
         },
         {"FAX00003.DAT"},
         {"FAX00002.DAT", "FAX00001.DAT"},
         {},
         {},
         true},
        {"floppy journal cannot be rewritten",
         [](SuiviEssai&) { return std::make_shared<FichierTenu>("A:\\Recu.jrn", FILE_SHARE_READ | FILE_SHARE_WRITE); },
         {},
         {},
         tous,
         {},
         true},
        {"target journal cannot be flushed once the faxes are carried",
         [](SuiviEssai&) {
             VidageJournal = [](HANDLE) -> BOOL {
                 VidageJournal = FlushFileBuffers; // once: the target's, the last call before the commit
                 SetLastError(ERROR_IO_DEVICE);
                 return FALSE;
             };
             return std::shared_ptr<void>();
         },
         {},
         {},
         tous,
         {},
         true},
        {"floppy pulled at the second fax",
         [](SuiviEssai& suivi) {
             auto disquette = std::make_shared<DisquetteRetiree>();
             suivi.auDebut = [d = disquette.get()](std::size_t rang) {
                 if (rang == 2)
                     d->Retirer();
             };
             return disquette;
         },
         {},
         {"FAX00002.DAT", "FAX00001.DAT"},
         {"FAX00003.DAT"},
         {},
         true},
        {"source file cannot be deleted",
         [](SuiviEssai&) { return std::make_shared<FichierTenu>("A:\\FAX00002.DAT", FILE_SHARE_READ); },
         tous, {}, {}, {"A:\\FAX00002.DAT"}, false},
        // Nothing can tell whether the files went: each is told as left behind.
        {"floppy pulled as the sources are deleted",
         [](SuiviEssai&) {
             static DisquetteRetiree* disquette = nullptr;
             auto retiree = std::make_shared<DisquetteRetiree>();
             disquette = retiree.get();
             EffacementSource = [](LPCSTR chemin) -> BOOL {
                 disquette->Retirer();
                 return DeleteFileA(chemin);
             };
             return retiree;
         },
         tous, {}, {}, {"A:\\FAX00003.DAT", "A:\\FAX00002.DAT", "A:\\FAX00001.DAT"}, false},
        // Gone from a floppy still there (another program took it first): nothing to tell.
        {"source file gone before its deletion",
         [](SuiviEssai&) {
             EffacementSource = [](LPCSTR chemin) -> BOOL {
                 DeleteFileA(chemin);
                 return DeleteFileA(chemin);
             };
             return std::shared_ptr<void>();
         },
         tous, {}, {}, {}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        PreparerImportDeTrois(Image);
        DeleteFileA(historique_.c_str());
        SuiviEssai suivi;
        BilanTransfert bilan;
        {
            const std::shared_ptr<void> faute = c.poser(suivi);
            FichierJournal cible = OuvrirAjout(JournalCible);
            bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi, lu_);
            EcritureFiche = WriteFile;
            VidageJournal = FlushFileBuffers;
            EffacementSource = DeleteFileA;
            AlterationRelecture = nullptr;
        }
        RetirerLignes(lignes_, bilan.partis);

        AucunFaxPerdu({{1, "FAX00001.DAT"}, {2, "FAX00002.DAT"}, {3, "FAX00003.DAT"}});
        EXPECT_EQ(bilan.transferes, c.transferes);
        std::vector<std::string> restes;
        for (const auto& reste : bilan.restes)
            restes.push_back(reste.fichier);
        EXPECT_EQ(restes, c.restes);
        EXPECT_EQ(bilan.nonConfirmes, c.nonConfirmes);
        EXPECT_EQ(bilan.fichiersRestants, c.fichiersRestants);
        EXPECT_EQ(!bilan.erreur.empty(), c.erreur) << bilan.erreur;
        // The rows that stay are those the floppy journal still lists.
        std::vector<std::string> listes;
        for (const FaxRecu& fiche : FichesDe(LireOctets("A:\\Recu.jrn")))
            listes.insert(listes.begin(), fiche.Fichier());
        EXPECT_EQ(Noms(lignes_), listes);
        // Nothing of ours is left but the journal and the faxes' files.
        for (const auto& nom : ContenuDossier("A:\\"))
            EXPECT_TRUE(nom == "Recu.jrn" || nom.rfind("FAX0000", 0) == 0) << nom;
        for (const auto& nom : ContenuDossier(recus_))
            EXPECT_NE(std::find(tous.begin(), tous.end(), nom), tous.end()) << nom;
        // The history tells each fax's fate once, as the report does: "transféré" only for the
        // committed ones. A digest comes from a verified copy; a fax that stayed is not read for one.
        const auto historique = Historique();
        for (const std::string& nom : tous) {
            SCOPED_TRACE(nom);
            const auto trace = historique.find(nom);
            ASSERT_NE(trace, historique.end());
            const bool transfere = std::find(c.transferes.begin(), c.transferes.end(), nom) != c.transferes.end();
            const bool copie =
                transfere || std::find(c.nonConfirmes.begin(), c.nonConfirmes.end(), nom) != c.nonConfirmes.end();
            EXPECT_EQ(trace->second.resultats, std::vector<std::string>{transfere ? Transfere : Reste});
            EXPECT_EQ(trace->second.sha, std::vector<std::string>{copie ? Sha256Texte(Image(nom)) : ""});
        }
    }
}

// Cut off at the last instant before the commit (the target journal's flush), a transfer
// leaves no "transféré" in the history: nothing was committed yet.
TEST_F(Transfert, AnImportCutOffBeforeItsCommitLeavesNoTransferredLineInTheHistory) {
    PreparerImportDeTrois(Image);
    static std::string historique;
    static std::string avantCommit;
    historique = historique_;
    avantCommit = "pas vu";
    VidageJournal = [](HANDLE h) -> BOOL {
        VidageJournal = FlushFileBuffers; // once: the target's flush comes first
        avantCommit = Existe(historique) ? LireOctets(historique) : "";
        return FlushFileBuffers(h);
    };
    EXPECT_TRUE(Envoyer({0, 1, 2}).empty());

    EXPECT_EQ(avantCommit.find("transf\xC3\xA9r\xC3\xA9"), std::string::npos) << avantCommit;
    EXPECT_NE(avantCommit, "pas vu");
    const auto historiqueApres = Historique();
    for (const std::string nom : {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"})
        EXPECT_EQ(historiqueApres.at(nom).resultats, std::vector<std::string>{Transfere}) << nom;
}

// A history on a disk that does not answer (a profile on an absent share) holds up neither
// the commit nor the end of the transfer: its lines are written once the disk answers.
TEST_F(Transfert, AHistoryThatHangsNeverDelaysTheCommit) {
    PreparerImportDeTrois(Image);
    static HANDLE liberer;
    static std::atomic<bool> ecrit;
    liberer = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ecrit = false;
    EcritureLot = [](HANDLE h, LPCVOID o, DWORD n, LPDWORD faits, LPOVERLAPPED) -> BOOL {
        WaitForSingleObject(liberer, 20000); // a generous bound, so that a wrong order fails, not hangs
        const BOOL reussi = WriteFile(h, o, n, faits, nullptr);
        ecrit = true;
        return reussi;
    };
    AttenteHistorique = 100;

    EXPECT_TRUE(Envoyer({0, 1, 2}).empty());

    // Committed, the transfer over, and the history still waiting for its disk.
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), "");
    EXPECT_EQ(ContenuDossier("A:\\"), std::vector<std::string>{"Recu.jrn"});
    SetEvent(liberer);
    EXPECT_TRUE(Attendre([] { return ecrit.load(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(Attendre([&] { return Historique().size() == 3; }, std::chrono::seconds(30)));
    EcritureLot = WriteFile;
    CloseHandle(liberer);
}

TEST_F(Transfert, ACopyThatReadsBackWrongIsRemovedAndItsRecordNeverWritten) {
    for (const bool exporter : {true, false}) {
        SCOPED_TRACE(exporter ? "export" : "import");
        ViderDossier(RepDisquette);
        ViderDossier(recus_);
        const std::vector<FaxRecu> journal = {Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")};
        EcrireOctets(RepFax + "Recu.jrn", exporter ? OctetsJournal(journal) : "");
        EcrireOctets("A:\\Recu.jrn", exporter ? "" : OctetsJournal(journal));
        PoserImages(exporter ? recus_ : "A:\\", {"FAX00001.DAT", "FAX00002.DAT"});
        exporter ? FixerCheminsExport() : FixerCheminsImport();
        Charger();
        AlterationRelecture = [](char* o, std::size_t n) {
            if (std::string(o, n) == Image("FAX00001.DAT"))
                o[n - 1] ^= 0x20;
        };

        const auto echecs = Envoyer({0, 1});

        ASSERT_EQ(echecs.size(), 1u);
        EXPECT_EQ(echecs[0].fichier, "FAX00001.DAT");
        EXPECT_EQ(echecs[0].raison, "la copie relue diffère de l'original");
        EXPECT_EQ(LireOctets(JournalCible), OctetsJournal({Fax(2, "FAX00002.DAT")}));
        EXPECT_EQ(ContenuDossier(RepCible), exporter ? (std::vector<std::string>{"FAX00002.DAT", "Recu.jrn"})
                                                     : std::vector<std::string>{"FAX00002.DAT"});
        EXPECT_EQ(LireOctets(RepSource + "FAX00001.DAT"), Image("FAX00001.DAT"));
        AlterationRelecture = nullptr;
    }
}

// The disk pulled out at the second fax, a floppy or a USB stick, each named as it is.
TEST_F(Transfert, ExportToADiskPulledPartWayKeepsItsJournalTrueAndSaysWhatWent) {
    struct Cas {
        char lecteur;
        const char* variable; // the folder behind the drive
        const char* cause;
        const char* copies;
    };
    const Cas cas[] = {
        {'A', "TRAMEL_DISQUETTE",
         "La disquette a été retirée ou ne répond plus : remettez-la puis relancez le transfert des fax restés.",
         "Copié sur la disquette A"},
        {'E', "TRAMEL_DISQUE_E",
         "Le disque E a été retiré ou ne répond plus : remettez-le puis relancez le transfert des fax restés.",
         "Copié sur le disque E"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lecteur);
        ChoisirLecteur(c.lecteur);
        ViderDossier(RepDisquette);
        EcrireOctets(RepFax + "Recu.jrn",
                     OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "FAX00003.DAT")}));
        PoserImages(recus_, {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"});
        FixerCheminsExport();
        Charger();
        SuiviEssai suivi;
        BilanTransfert bilan;
        {
            DisquetteRetiree disque(c.variable);
            suivi.auDebut = [&](std::size_t rang) {
                if (rang == 2)
                    disque.Retirer();
            };
            FichierJournal cible = OuvrirAjout(JournalCible);
            bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi, lu_);
        }

        EXPECT_EQ(LireOctets(RepDisquette + "Recu.jrn"), OctetsJournal({Fax(3, "FAX00003.DAT")}));
        EXPECT_EQ(ContenuDossier(RepDisquette), (std::vector<std::string>{"FAX00003.DAT", "Recu.jrn"}));
        EXPECT_EQ(LireOctets(RepDisquette + "FAX00003.DAT"), Image("FAX00003.DAT"));
        // The pulled disk is said once, and no fax is tried after it.
        EXPECT_EQ(MessageBilan(bilan),
                  "Transfert interrompu : 1 fax sur 3 a été copié, les 2 autres sont restés dans Telvio.\n\n" +
                      std::string(c.cause) +
                      "\n"
                      "    Emetteur 2, 02/03/24 10:20, FAX00002.DAT\n"
                      "    Emetteur 1, 01/03/24 10:20, FAX00001.DAT\n\n" +
                      c.copies +
                      "\n"
                      "    Emetteur 3, 03/03/24 10:20, FAX00003.DAT");
        EXPECT_EQ(suivi.debuts.size(), 2u);
        ViderDossier(RepDisquette);
    }
    ChoisirLecteur('A');
}

// Stopped between two faxes or in the middle of a copy: what was carried is committed as at
// a normal end, the copy under way leaves nothing, the others stay where they were.
TEST_F(Transfert, ImportStoppedPartWayCommitsWhatWentAndLeavesTheRest) {
    struct Cas {
        const char* quoi;
        bool (*arreter)(std::size_t rang, unsigned long long faits); // faits: bytes of all files so far
        std::size_t debuts;
    };
    // The faxes come newest first: FAX00003 (120,000 bytes), FAX00002 (80,000), FAX00001.
    const Cas cas[] = {
        {"once the first copy is whole", [](std::size_t, unsigned long long faits) { return faits >= 120000; }, 1},
        {"during the second copy",
         [](std::size_t rang, unsigned long long faits) { return rang == 2 && faits > 160000; }, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        PreparerImportDeTrois(Grande);
        SuiviEssai suivi;
        bool arret = false; // once asked, the user's stop stands
        suivi.arreter = [&](std::size_t rang, unsigned long long faits) { return arret = arret || c.arreter(rang, faits); };
        FichierJournal cible = OuvrirAjout(JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi, lu_);
        RetirerLignes(lignes_, bilan.partis);

        EXPECT_TRUE(bilan.arrete);
        EXPECT_EQ(suivi.debuts.size(), c.debuts);
        EXPECT_EQ(bilan.transferes, std::vector<std::string>{"FAX00003.DAT"});
        EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal({Fax(3, "FAX00003.DAT")}));
        EXPECT_EQ(ContenuDossier(recus_), std::vector<std::string>{"FAX00003.DAT"});
        EXPECT_EQ(LireOctets(recus_ + "FAX00003.DAT"), Grande("FAX00003.DAT"));
        EXPECT_EQ(LireOctets("A:\\Recu.jrn"), OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")}));
        EXPECT_EQ(ContenuDossier("A:\\"), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}));
        EXPECT_EQ(Noms(lignes_), (std::vector<std::string>{"FAX00002.DAT", "FAX00001.DAT"}));
        EXPECT_EQ(MessageBilan(bilan),
                  "Transfert arrêté à votre demande : 1 fax sur 3 a été déplacé, les 2 autres sont restés sur la disquette "
                  "A.\n\n"
                  "Le transfert a été arrêté avant ces fax : ils sont restés sur la disquette A.\n"
                  "    Emetteur 2, 02/03/24 10:20, FAX00002.DAT\n"
                  "    Emetteur 1, 01/03/24 10:20, FAX00001.DAT\n\n"
                  "Déplacé dans Telvio\n"
                  "    Emetteur 3, 03/03/24 10:20, FAX00003.DAT");
    }
}

TEST_F(Transfert, ProgressRisesDuringEachCopyToTheTotalOfTheSelectedFiles) {
    const std::size_t tailles[] = {70000, 10, 40000}; // FAX00001 to FAX00003
    std::vector<FaxRecu> journal;
    for (int jour = 1; jour <= 3; ++jour) {
        const std::string nom = "FAX0000" + std::to_string(jour) + ".DAT";
        journal.push_back(Fax(jour, nom));
        EcrireOctets(recus_ + nom, std::string(tailles[jour - 1], 'x'));
    }
    journal.push_back(Fax(4, "FAX00004.DAT")); // selected, with no file
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal(journal));
    FixerCheminsExport();
    Charger();

    const auto echecs = Envoyer({0, 1, 2, 3});

    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(suivi_.debuts, (std::vector<std::string>{"1/4 FAX00004.DAT", "2/4 FAX00003.DAT", "3/4 FAX00002.DAT",
                                                        "4/4 FAX00001.DAT"}));
    const unsigned long long total = 110010;
    ASSERT_FALSE(suivi_.avances.empty());
    EXPECT_EQ(suivi_.avances.back().first, total);
    bool pendantUneCopie = false;
    for (std::size_t i = 0; i < suivi_.avances.size(); ++i) {
        EXPECT_EQ(suivi_.avances[i].second, total);
        if (i > 0) {
            EXPECT_GE(suivi_.avances[i].first, suivi_.avances[i - 1].first);
        }
        const unsigned long long faits = suivi_.avances[i].first;
        if (faits != 0 && faits != 40000 && faits != 40010 && faits != total)
            pendantUneCopie = true;
    }
    EXPECT_TRUE(pendantUneCopie);
}

// A second export of the same faxes puts no second copy on the floppy: a fax is left out when
// a floppy record equals its own in every byte but the name and the file it names holds the
// same bytes. An import is not concerned.
TEST_F(Transfert, ExportLeavesOutTheFaxesTheFloppyAlreadyHolds) {
    const std::vector<std::string> noms = {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"};
    struct Cas {
        const char* quoi;
        std::vector<FaxRecu> disquette;                          // the floppy's journal
        std::vector<std::pair<std::string, std::string>> fichiers; // its files: name, content
        std::vector<std::string> copies, deja;                   // as the rows name them
        std::vector<std::pair<std::string, std::string>> sources; // the fax folder's files not as Image gives
    };
    FaxRecu autreRemarque = Fax(1, "FAX00001.DAT");
    autreRemarque.octets[FaxRecu::Longueur - 1] ^= 1;
    // Past the first 64 KB the floppy's copy differs in its last byte only.
    const std::string grande(64 * 1024 + 100, 'g');
    std::string abimee = grande;
    abimee.back() = 'h';
    const Cas cas[] = {
        {"all there", {Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "FAX00003.DAT")},
         {{"FAX00001.DAT", Image("FAX00001.DAT")}, {"FAX00002.DAT", Image("FAX00002.DAT")},
          {"FAX00003.DAT", Image("FAX00003.DAT")}},
         {},
         {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}},
        {"there under another name", {Fax(2, "FAX00020.DAT")}, {{"FAX00020.DAT", Image("FAX00002.DAT")}},
         {"FAX00003.DAT", "FAX00001.DAT"}, {"FAX00002.DAT"}},
        {"a file of other content", {Fax(2, "FAX00002.DAT")}, {{"FAX00002.DAT", "autre chose"}},
         {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}, {}},
        {"a record that differs in one byte", {autreRemarque}, {{"FAX00001.DAT", Image("FAX00001.DAT")}},
         {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}, {}},
        {"a file missing", {Fax(1, "FAX00001.DAT")}, {}, {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}, {}},
        {"struck out on the floppy, its file still there", {Fax(2, "FAX00002.DAT", 0)},
         {{"FAX00002.DAT", Image("FAX00002.DAT")}}, {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}, {}},
        {"a copy on the floppy damaged after its first 64 KB", {Fax(2, "FAX00002.DAT")}, {{"FAX00002.DAT", abimee}},
         {"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}, {}, {{"FAX00002.DAT", grande}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        ViderDossier(RepDisquette);
        ViderDossier(recus_);
        EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({Fax(1, noms[0]), Fax(2, noms[1]), Fax(3, noms[2])}));
        PoserImages(recus_, noms);
        for (const auto& [nom, contenu] : c.sources)
            EcrireOctets(recus_ + nom, contenu);
        EcrireOctets("A:\\Recu.jrn", OctetsJournal(c.disquette));
        for (const auto& [nom, contenu] : c.fichiers)
            EcrireOctets("A:\\" + nom, contenu);
        FixerCheminsExport();
        lignes_.clear();
        Charger();
        DeleteFileA(historique_.c_str());
        FichierJournal cible = OuvrirAjout(JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi_, lu_);

        EXPECT_TRUE(bilan.restes.empty());
        EXPECT_EQ(bilan.transferes, c.copies);
        std::vector<std::string> deja;
        for (const auto& fax : bilan.dejaSurCible)
            deja.push_back(fax.fichier);
        EXPECT_EQ(deja, c.deja);
        EXPECT_EQ(FichesDe(LireOctets("A:\\Recu.jrn")).size(), c.disquette.size() + c.copies.size());
        EXPECT_EQ(ContenuDossier("A:\\").size(), c.fichiers.size() + c.copies.size() + 1);
        EXPECT_EQ(MessageBilan(bilan), "") << "leaving out a fax already there is no failure";
        // The history says the same: a fax left out was there already, it did not stay behind.
        auto historique = Historique();
        EXPECT_EQ(historique.size(), noms.size());
        for (const auto& nom : c.copies)
            EXPECT_EQ(historique[nom].resultats, std::vector<std::string>{Transfere}) << nom;
        for (const auto& nom : c.deja)
            EXPECT_EQ(historique[nom].resultats, std::vector<std::string>{"d\xC3\xA9j\xC3\xA0 pr\xC3\xA9sent"}) << nom;
    }
}

// A floppy that went from this PC to another and back brings nothing twice: a fax whose record
// (but for its name) and whose file the fax program holds already leaves the floppy as a moved
// fax does, and the fax program gains nothing. Any other difference is another fax.
TEST_F(Transfert, ImportTakesOffTheFloppyAFaxTheFaxProgramHoldsAlready) {
    struct Cas {
        const char* nom;
        FaxRecu dansTelvio;
        std::string contenu;
        bool deja;
    };
    const Cas cas[] = {
        {"same record under another name, same bytes", Fax(2, "FAX00007.DAT"), Image("FAX00002.DAT"), true},
        {"same record, other bytes", Fax(2, "FAX00007.DAT"), Image("FAX00002.DAT") + "!", false},
        {"same bytes, another sender", Fax(5, "FAX00007.DAT"), Image("FAX00002.DAT"), false},
        {"same record and bytes, struck out", Fax(2, "FAX00007.DAT", 0), Image("FAX00002.DAT"), false},
        // A name from the fax program's journal is a name, never a path: the same bytes outside
        // Recus\ prove nothing.
        {"same record and bytes, under a name that leaves Recus\\", Fax(2, "..\\F2.DAT"), Image("FAX00002.DAT"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PreparerImportDeTrois(Image);
        EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({c.dansTelvio}));
        const std::string tenu = recus_ + c.dansTelvio.Fichier(); // the file the fax program's record names
        EcrireOctets(tenu, c.contenu);
        FichierJournal cible = OuvrirAjout(JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi_, lu_);

        EXPECT_TRUE(bilan.restes.empty());
        EXPECT_EQ(bilan.dejaSurCible.size(), c.deja ? 1u : 0u);
        EXPECT_EQ(bilan.portes.size(), c.deja ? 1u : 2u);
        EXPECT_TRUE(bilan.partis[0] && bilan.partis[1]) << "both left the floppy";
        EXPECT_EQ(FichesDe(LireOctets(RepFax + "Recu.jrn")).size(), c.deja ? 2u : 3u);
        EXPECT_EQ(FichesDe(LireOctets("A:\\Recu.jrn")).size(), 1u);
        EXPECT_FALSE(Existe("A:\\FAX00002.DAT"));
        EXPECT_EQ(LireOctets(tenu), c.contenu) << "what the fax program held is untouched";
        EXPECT_EQ(Existe(recus_ + "FAX00002.DAT"), !c.deja) << "a fax the fax program holds is not added again";
        const auto historique = Historique();
        ASSERT_EQ(historique.count("FAX00002.DAT"), 1u);
        EXPECT_EQ(historique.at("FAX00002.DAT").resultats.back(), c.deja ? "d\xC3\xA9j\xC3\xA0 pr\xC3\xA9sent"
                                                                           : "transf\xC3\xA9r\xC3\xA9");
        RetirerLignes(lignes_, bilan.partis);
        EXPECT_EQ(lignes_.size(), 1u);
        DeleteFileA(historique_.c_str());
        DeleteFileA(tenu.c_str());
    }
}

} // namespace

namespace {

// Replaces a file's content through a new file renamed over it, as a swapped floppy or
// another program rewriting its journal would: the path stays, the file is another one.
void RemplacerFichier(const std::string& chemin, const std::string& octets) {
    EcrireOctets(chemin + ".nouveau", octets);
    ASSERT_TRUE(MoveFileExA((chemin + ".nouveau").c_str(), chemin.c_str(), MOVEFILE_REPLACE_EXISTING));
}

// Writes into the file where it is, as a program that changes a record in place would.
void EcrireSur(const std::string& chemin, long long position, const std::string& octets) {
    HANDLE h = CreateFileA(chemin.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER p;
    p.QuadPart = position;
    DWORD n = 0;
    EXPECT_TRUE(SetFilePointerEx(h, p, nullptr, FILE_BEGIN) &&
                WriteFile(h, octets.data(), static_cast<DWORD>(octets.size()), &n, nullptr));
    CloseHandle(h);
}

} // namespace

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
        FichierJournal cible = OuvrirAjout(JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi, lu_);
        RetirerLignes(lignes_, bilan.partis);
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
            EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), "");
            EXPECT_EQ(ContenuDossier(recus_), (std::vector<std::string>{"FAX00002.DAT", "FAX00003.DAT"}));
            EXPECT_EQ(bilan.restes.size(), 2u);
            EXPECT_NE(MessageBilan(bilan).find("a changé depuis l'affichage de la liste"), std::string::npos);
        }
        if (c.nonConfirme) {
            EXPECT_EQ(bilan.nonConfirmes, (std::vector<std::string>{"FAX00003.DAT", "FAX00002.DAT"}));
            EXPECT_EQ(LireOctets(RepFax + "Recu.jrn"), OctetsJournal({Fax(3, "FAX00004.DAT"), Fax(2, "FAX00005.DAT")}));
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
        FichierJournal cible = OuvrirAjout(JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1, 2}, suivi_, lu_);
        RetirerLignes(lignes_, bilan.partis);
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
        ViderDossier(RepDisquette);
        const std::string journal = OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")});
        EcrireOctets("A:\\Recu.jrn", journal);
        ASSERT_TRUE(CreateDirectoryA("A:\\Recus", nullptr));
        PoserImages("A:\\", {"FAX00001.DAT", "FAX00002.DAT"});
        PoserImages("A:\\Recus\\", {"FAX00001.DAT", "FAX00002.DAT"});
        RepFax = "a:\\";
        exporter ? FixerCheminsExport() : FixerCheminsImport();
        Charger();

        FichierJournal cible = OuvrirAjout(JournalCible);
        const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi_, lu_);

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
        EXPECT_EQ(champs[16], raison + JournalSource + " et " + JournalCible + ")");
        DeleteFileA(historique_.c_str());
        RepFax = fax_.Chemin();
    }
}

// A journal that ends with a torn record: an export leaves it as it is, torn tail and all; an
// import rewrites it with its remaining whole records only.
TEST_F(Transfert, ATornJournalIsCarriedFromAsFarAsItIsWhole) {
    const std::string entier = OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT"), Fax(3, "FAX00003.DAT")});
    const std::string dechire = entier + OctetsJournal({Fax(4, "FAX00004.DAT")}).substr(0, 120);
    for (const bool exporter : {true, false}) {
        SCOPED_TRACE(exporter ? "export" : "import");
        ViderDossier(RepDisquette);
        ViderDossier(recus_);
        EcrireOctets(exporter ? RepFax + "Recu.jrn" : "A:\\Recu.jrn", dechire);
        EcrireOctets(exporter ? "A:\\Recu.jrn" : RepFax + "Recu.jrn", "");
        PoserImages(exporter ? recus_ : "A:\\", {"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT"});
        exporter ? FixerCheminsExport() : FixerCheminsImport();
        Charger();
        EXPECT_EQ(lu_.octetsIncomplets, 120u);
        ASSERT_EQ(Noms(lignes_), (std::vector<std::string>{"FAX00003.DAT", "FAX00002.DAT", "FAX00001.DAT"}));

        EXPECT_TRUE(Envoyer({0}).empty());

        EXPECT_EQ(LireOctets(JournalCible), OctetsJournal({Fax(3, "FAX00003.DAT")}));
        EXPECT_EQ(LireOctets(JournalSource),
                  exporter ? dechire : OctetsJournal({Fax(1, "FAX00001.DAT"), Fax(2, "FAX00002.DAT")}));
    }
}

namespace {

// A fax the fax program holds already leaves the floppy only with the commit: when the floppy's
// journal changed under the transfer, it stays there with its file, as a carried fax does.
TEST_F(Transfert, AFaxAlreadyInTheFaxProgramStaysOnTheFloppyWhenTheCommitIsRefused) {
    PreparerImportDeTrois(Image);
    EcrireOctets(RepFax + "Recu.jrn", OctetsJournal({Fax(2, "FAX00007.DAT")}));
    EcrireOctets(recus_ + "FAX00007.DAT", Image("FAX00002.DAT"));
    const std::string autreDisquette = OctetsJournal({Fax(8, "FAX00008.DAT")});
    SuiviEssai suivi;
    suivi.auDebut = [&](std::size_t rang) {
        if (rang == 2)
            RemplacerFichier("A:\\Recu.jrn", autreDisquette);
    };
    FichierJournal cible = OuvrirAjout(JournalCible);
    const BilanTransfert bilan = Transferer(cible, lignes_, {0, 1}, suivi, lu_);
    EXPECT_TRUE(bilan.sourceChangee);
    EXPECT_FALSE(bilan.partis[0] || bilan.partis[1]);
    EXPECT_EQ(bilan.dejaSurCible.size(), 1u);
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), autreDisquette);
    EXPECT_EQ(LireOctets("A:\\FAX00002.DAT"), Image("FAX00002.DAT")) << "its file stays on the floppy";
    EXPECT_EQ(LireOctets("A:\\FAX00003.DAT"), Image("FAX00003.DAT"));
    const auto historique = Historique();
    ASSERT_EQ(historique.count("FAX00002.DAT"), 1u);
    EXPECT_EQ(historique.at("FAX00002.DAT").resultats, std::vector<std::string>{"rest\xC3\xA9"});
}

} // namespace
