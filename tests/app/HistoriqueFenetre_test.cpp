// The history of transfers through the window: one line per fax an export, an import or a
// stopped transfer handled, and the file opened from the system menu.

#include "app/dialogs/MenuHistorique.h"
#include "tests/app/Bureau.h"
#include "tests/support/Csv.h"
#include "tests/support/Dialogues.h"
#include "transfer/Historique.h"
#include "transfer/Sha256.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

FaxRecu Fax(int n, const std::string& emetteur) {
    return FaireFiche({.emetteur = emetteur,
                       .date = std::string("0") + std::to_string(n) + "/03/24",
                       .fichier = "FAX0000" + std::to_string(n) + ".DAT"},
                      static_cast<unsigned>(n));
}

// The window whose transfer the hook below stops, once the floppy's journal lists a fax.
std::atomic<T_EcrPrin*> aArreter{nullptr};
void ArreterApresUnFax() {
    WIN32_FILE_ATTRIBUTE_DATA infos;
    T_EcrPrin* fenetre = aArreter.load();
    if (fenetre && GetFileAttributesExA("A:\\Recu.jrn", GetFileExInfoStandard, &infos) &&
        infos.nFileSizeLow >= FaxRecu::Longueur)
        fenetre->BtnArreterClick(); // only raises the worker's stop flag
}

class HistoriqueFenetre : public AvecFenetreBureau {
protected:
    void SetUp() override {
        ViderDisquette();
        DeleteFileA(CheminHistoriqueParDefaut().c_str());
    }
    void TearDown() override {
        Avancement::ralentir = nullptr;
        aArreter = nullptr;
        AvecFenetre::TearDown();
        ViderDisquette();
    }
    void SelectionnerTout() {
        for (int i = 0; i < LignesAffichees(); ++i)
            SelectionnerLigne(fenetre.Liste(), i, true);
    }
    // Sends the selection; the report, if one comes, is read and closed.
    std::vector<DialogueVu> Envoyer(bool rapportAttendu) {
        GuetteurDialogues guetteur({rapportAttendu ? Reponse::Entree : Reponse::Rien}, {},
                                   rapportAttendu ? 10000 : 300);
        fenetre.BtnEnvoyerClick();
        EXPECT_TRUE(AttendreFinTransfert());
        return guetteur.Resultats();
    }
    // The history's lines after the headings, each split in its fields.
    std::vector<std::vector<std::string>> Historique() const {
        std::vector<std::vector<std::string>> lignes;
        const auto texte = LignesCsv(LireOctets(CheminHistoriqueParDefaut()));
        for (std::size_t i = 1; i < texte.size(); ++i)
            lignes.push_back(ChampsCsv(texte[i]));
        return lignes;
    }
    DossierFax fax;
};

struct LigneAttendue {
    std::string direction, emetteur, avant, apres, taille, sha, resultat, raison;
};

void Comparer(const std::vector<std::vector<std::string>>& lignes, const std::vector<LigneAttendue>& attendues) {
    ASSERT_EQ(lignes.size(), attendues.size());
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        SCOPED_TRACE("ligne " + std::to_string(i + 1));
        ASSERT_EQ(lignes[i].size(), 17u);
        const auto& a = attendues[i];
        EXPECT_EQ(lignes[i][3], a.direction);
        EXPECT_EQ(lignes[i][4], "A") << "the drive";
        EXPECT_EQ(lignes[i][7], a.emetteur);
        EXPECT_EQ(lignes[i][11], a.avant);
        EXPECT_EQ(lignes[i][12], a.apres);
        EXPECT_EQ(lignes[i][13], a.taille);
        EXPECT_EQ(lignes[i][14], a.sha);
        EXPECT_EQ(lignes[i][15], a.resultat);
        EXPECT_EQ(lignes[i][16], a.raison);
    }
}

std::string Taille(const std::string& nom) {
    return std::to_string(ContenuImage(nom).size());
}

TEST_F(HistoriqueFenetre, ExportImportAndAStopEachWriteOneLinePerFaxAsTheyGo) {
    const std::string transfere = "transf\xC3\xA9r\xC3\xA9";
    fax.Remplir({Fax(1, "Un"), Fax(2, "Deux")});
    ASSERT_TRUE(DeleteFileA((fax.Recus() + "FAX00002.DAT").c_str()));
    OuvrirFenetre(fax.Chemin());

    // An export of both: Deux has no file and stays.
    fenetre.BtnExportClick();
    SelectionnerTout();
    ASSERT_EQ(Envoyer(true).size(), 1u);
    const std::string shaUn = Sha256Texte(ContenuImage("FAX00001.DAT"));
    Comparer(Historique(),
             {{"Export", "Deux", "FAX00002.DAT", "", "0", "", "rest\xC3\xA9",
               "fichier introuvable dans Telvio"},
              {"Export", "Un", "FAX00001.DAT", "FAX00001.DAT", Taille("FAX00001.DAT"), shaUn, transfere, ""}});

    // An import of Un, which the fax program still holds: it leaves the floppy and is not
    // added a second time.
    fenetre.BtnImportClick();
    ASSERT_EQ(LignesAffichees(), 1);
    SelectionnerTout();
    EXPECT_TRUE(Envoyer(false).empty());
    EXPECT_FALSE(Existe(fax.Recus() + "FAX00002.DAT"));
    EXPECT_FALSE(Existe("A:\\FAX00001.DAT"));
    EXPECT_EQ(FichesDe(LireOctets(fax.Chemin() + "Recu.jrn")).size(), 2u);
    EXPECT_EQ(FichesDe(LireOctets("A:\\Recu.jrn")).size(), 0u);
    auto lignes = Historique();
    ASSERT_EQ(lignes.size(), 3u);
    Comparer({lignes[2]}, {{"Import", "Un", "FAX00001.DAT", "", Taille("FAX00001.DAT"), "",
                            "d\xC3\xA9j\xC3\xA0 pr\xC3\xA9sent", "d\xC3\xA9j\xC3\xA0 dans Telvio"}});

    // An export of three stopped once the first is on the floppy: the two others stay.
    fax.Remplir({Fax(3, "Trois"), Fax(4, "Quatre"), Fax(5, "Cinq")});
    DeleteFileA(CheminHistoriqueParDefaut().c_str());
    fenetre.BtnExportClick();
    ASSERT_EQ(LignesAffichees(), 3);
    SelectionnerTout();
    aArreter = &fenetre;
    Avancement::ralentir = ArreterApresUnFax;
    const auto rapport = Envoyer(true);
    ASSERT_EQ(rapport.size(), 1u) << "the report of a stopped transfer";
    const std::string reste = "rest\xC3\xA9", arrete = "transfert arr\xC3\xAAt\xC3\xA9 avant ce fax";
    Comparer(Historique(), {{"Export", "Cinq", "FAX00005.DAT", "FAX00005.DAT", Taille("FAX00005.DAT"),
                             Sha256Texte(ContenuImage("FAX00005.DAT")), transfere, ""},
                            // Not read for a digest: a stop does not wait for the faxes that stay.
                            {"Export", "Quatre", "FAX00004.DAT", "", Taille("FAX00004.DAT"), "", reste, arrete},
                            {"Export", "Trois", "FAX00003.DAT", "", Taille("FAX00003.DAT"), "", reste, arrete}});
}

// A .csv association of the test's own: a command that copies the file it is given.
class AssociationCsv {
public:
    explicit AssociationCsv(const std::string& copie) {
        char ancien[256] = "";
        LONG taille = sizeof ancien;
        if (RegQueryValueA(HKEY_CLASSES_ROOT, ".csv", ancien, &taille) == ERROR_SUCCESS)
            ancien_ = ancien;
        RegSetValueA(HKEY_CLASSES_ROOT, ".csv", REG_SZ, "TramelEssai.csv", 0);
        const std::string commande = "cmd.exe /c copy \"%1\" \"" + copie + "\"";
        RegSetValueA(HKEY_CLASSES_ROOT, "TramelEssai.csv\\shell\\open\\command", REG_SZ, commande.c_str(), 0);
    }
    ~AssociationCsv() {
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "TramelEssai.csv\\shell\\open\\command");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "TramelEssai.csv\\shell\\open");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "TramelEssai.csv\\shell");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "TramelEssai.csv");
        if (ancien_.empty())
            RegDeleteKeyA(HKEY_CLASSES_ROOT, ".csv");
        else
            RegSetValueA(HKEY_CLASSES_ROOT, ".csv", REG_SZ, ancien_.c_str(), 0);
    }
    AssociationCsv(const AssociationCsv&) = delete;
    AssociationCsv& operator=(const AssociationCsv&) = delete;

private:
    std::string ancien_;
};

TEST_F(HistoriqueFenetre, TheSystemMenuOpensTheFileWithItsAssociatedProgram) {
    fax.Remplir({Fax(1, "Un")});
    OuvrirFenetre(fax.Chemin());
    char texte[128] = "";
    ASSERT_GT(GetMenuStringA(GetSystemMenu(fenetre.Handle(), FALSE), IdmHistorique, texte, sizeof texte, MF_BYCOMMAND),
              0);
    EXPECT_STREQ(texte, "Historique des transferts…");

    // No transfer yet: the message says where the file will be.
    {
        GuetteurDialogues guetteur({Reponse::Entree});
        SendMessageA(fenetre.Handle(), WM_SYSCOMMAND, IdmHistorique, 0);
        const auto vus = guetteur.Resultats();
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_NE(vus[0].texte.find(CheminHistoriqueParDefaut()), std::string::npos);
    }

    fenetre.BtnExportClick();
    SelectionnerLigne(fenetre.Liste(), 0, true);
    EXPECT_TRUE(Envoyer(false).empty());
    const DossierTemporaire dossier;
    const std::string copie = dossier.Chemin() + "ouvert.csv";
    AssociationCsv association(copie);
    SendMessageA(fenetre.Handle(), WM_SYSCOMMAND, IdmHistorique, 0);
    ASSERT_TRUE(AttendreEtat([&] { return Existe(copie) && LireOctets(copie).size() > 3; }));
    EXPECT_EQ(LireOctets(copie), LireOctets(CheminHistoriqueParDefaut()));
}

} // namespace
