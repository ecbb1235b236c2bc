// The history of transfers through the window: one line per fax an export, an import or a
// stopped transfer handled, and the file opened from the system menu.

#include "app/BouclePrincipale.h"
#include "app/dialogs/MenuHistorique.h"
#include "app/system/Registre.h"
#include "tests/app/Bureau.h"
#include "tests/support/Association.h"
#include "tests/support/Csv.h"
#include "tests/support/Dialogues.h"
#include "transfer/history/EcritureDifferee.h"
#include "transfer/history/Historique.h"
#include "tests/support/Sha256Texte.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>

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
        // Nothing told here is left for the next test to be told.
        EcritureLot = WriteFile;
        AttenteHistorique = attenteAvant_;
        AttenteFinHistorique = attenteFinAvant_;
        LotsEnAttente(30000);
        EchecsHistorique();
        EffacerValeur(ValeurNoteHistorique);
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
    const DWORD attenteAvant_ = AttenteHistorique, attenteFinAvant_ = AttenteFinHistorique;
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
    ChoisirExport();
    SelectionnerTout();
    ASSERT_EQ(Envoyer(true).size(), 1u);
    const std::string shaUn = Sha256Texte(ContenuImage("FAX00001.DAT"));
    Comparer(Historique(),
             {{"Export", "Deux", "FAX00002.DAT", "", "0", "", "rest\xC3\xA9",
               "fichier introuvable dans Telvio"},
              {"Export", "Un", "FAX00001.DAT", "FAX00001.DAT", Taille("FAX00001.DAT"), shaUn, transfere, ""}});

    // An import of Un, which the fax program still holds: it leaves the floppy and is not
    // added a second time.
    ChoisirImport();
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
    ChoisirExport();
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

    ChoisirExport();
    SelectionnerLigne(fenetre.Liste(), 0, true);
    EXPECT_TRUE(Envoyer(false).empty());
    const DossierTemporaire dossier;
    const std::string copie = dossier.Chemin() + "ouvert.csv";
    // A command that copies the file it is given.
    const AssociationEssai association(".csv", "cmd.exe /c copy \"%1\" \"" + copie + "\"");
    SendMessageA(fenetre.Handle(), WM_SYSCOMMAND, IdmHistorique, 0);
    ASSERT_TRUE(AttendreEtat([&] { return Existe(copie) && LireOctets(copie).size() > 3; }));
    EXPECT_EQ(LireOctets(copie), LireOctets(CheminHistoriqueParDefaut()));
}

} // namespace

namespace {

// The history held by a program that shares nothing (a spreadsheet that has it open).
class HistoriqueTenu {
public:
    HistoriqueTenu() {
        const std::string chemin = CheminHistoriqueParDefaut();
        CreateDirectoryA(chemin.substr(0, chemin.find_last_of('\\')).c_str(), nullptr);
        h_ = CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    }
    ~HistoriqueTenu() { Lacher(); }
    HistoriqueTenu(const HistoriqueTenu&) = delete;
    HistoriqueTenu& operator=(const HistoriqueTenu&) = delete;
    bool Tenu() const { return h_ != INVALID_HANDLE_VALUE; }
    void Lacher() {
        if (h_ != INVALID_HANDLE_VALUE)
            CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

const std::string Debut = "Export vers la disquette A du ";

// The failures a box tells, each "which transfer, when : why", after its first two lines
// (what happened, the file).
std::vector<std::string> EchecsDits(const std::string& texte, const std::string& entete) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    for (std::size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1)
        lignes.push_back(texte.substr(debut, fin - debut));
    lignes.push_back(texte.substr(debut));
    EXPECT_GE(lignes.size(), 3u) << texte;
    if (lignes.size() < 3)
        return {};
    EXPECT_EQ(lignes[0], entete);
    EXPECT_EQ(lignes[1], CheminHistoriqueParDefaut());
    return {lignes.begin() + 2, lignes.end()};
}

// "Export vers la disquette A du 17/12/2026 à 10:42:05 (2 fax) : <why>": that transfer,
// dated, with a reason from Windows.
void EstLEchecDuTransfert(const std::string& ligne, int nombreFax, const std::string& pourquoi = {}) {
    EXPECT_EQ(ligne.rfind(Debut, 0), 0u) << ligne;
    const std::string fin = " (" + std::to_string(nombreFax) + " fax) : ";
    const auto place = ligne.find(fin);
    ASSERT_NE(place, std::string::npos) << ligne;
    EXPECT_EQ(place, Debut.size() + std::string("17/12/2026 à 10:42:05").size()) << "the date and time: " << ligne;
    const std::string raison = ligne.substr(place + fin.size());
    if (pourquoi.empty())
        EXPECT_FALSE(raison.empty()) << ligne;
    else
        EXPECT_EQ(raison, pourquoi);
}

// A window closed during a transfer, or a session ended during one, with the history held:
// the failure is told once the window has gone, or at the next start.
struct FinPendantTransfert {
    const char* nom;
    bool session; // the session ends; otherwise the user closes the window
};

class HistoriqueFinFenetre : public HistoriqueFenetre, public ::testing::WithParamInterface<FinPendantTransfert> {
protected:
    static inline HWND aFermer = nullptr;
};

TEST_P(HistoriqueFinFenetre, AFailureIsToldWithItsTransferOnceTheWindowHasGone) {
    fax.Remplir({Fax(1, "Un"), Fax(2, "Deux"), Fax(3, "Trois")});
    OuvrirFenetre(fax.Chemin());
    ChoisirExport();
    SelectionnerTout();
    HistoriqueTenu tenu;
    ASSERT_TRUE(tenu.Tenu());
    const std::string entete = "L'historique des transferts n'a pas pu être écrit en entier ; les transferts "
                               "n'en sont pas affectés.";

    if (!GetParam().session) {
        // The user closes the window while the first fax is under way.
        aFermer = fenetre.Handle();
        Avancement::ralentir = [] {
            if (const HWND h = std::exchange(aFermer, nullptr))
                PostMessageA(h, WM_CLOSE, 0, 0);
        };
        GuetteurDialogues guetteur({Reponse::Entree}, {}, 15000);
        fenetre.BtnEnvoyerClick();
        BouclePrincipale(fenetre); // the program's own loop, to its end
        const auto vus = guetteur.Resultats();
        EXPECT_EQ(fenetre.Handle(), nullptr) << "the window has gone";
        ASSERT_EQ(vus.size(), 1u) << "one box, about the history: the close only stopped the transfer";
        const auto echecs = EchecsDits(vus[0].texte, entete);
        ASSERT_EQ(echecs.size(), 1u) << vus[0].texte;
        EstLEchecDuTransfert(echecs[0], 3);
        return;
    }

    // Windows ends the session during the transfer: the process ends as the message returns,
    // and no box could be read. The next start tells it, once.
    fenetre.BtnEnvoyerClick();
    SendMessageA(fenetre.Handle(), WM_ENDSESSION, TRUE, 0);
    DestroyWindow(fenetre.Handle());
    Pomper();
    const auto note = LireTexte(ValeurNoteHistorique);
    ASSERT_TRUE(note.has_value()) << "nothing kept for the next start";
    tenu.Lacher();

    std::vector<DialogueVu> vus;
    {
        GuetteurDialogues guetteur({Reponse::Entree}, {}, 15000);
        T_EcrPrin suivante; // the next start, with what Tramel remembers
        suivante.Creer();
        vus = guetteur.Resultats();
    }
    ASSERT_EQ(vus.size(), 1u);
    const std::string debutNote = "À la fin de la session Windows du ";
    ASSERT_EQ(vus[0].texte.rfind(debutNote, 0), 0u) << vus[0].texte;
    const std::size_t virgule = vus[0].texte.find(", ");
    EXPECT_EQ(virgule, debutNote.size() + std::string("17/12/2026 à 10:42:05").size()) << vus[0].texte;
    const auto echecs = EchecsDits(vus[0].texte.substr(virgule + 2),
                                   "l'historique des transferts n'avait pas pu être écrit en entier ; les "
                                   "transferts n'en sont pas affectés.");
    ASSERT_EQ(echecs.size(), 1u) << vus[0].texte;
    EstLEchecDuTransfert(echecs[0], 3);
    EXPECT_FALSE(LireTexte(ValeurNoteHistorique).has_value()) << "told once";
}

INSTANTIATE_TEST_SUITE_P(Cas, HistoriqueFinFenetre,
                         ::testing::Values(FinPendantTransfert{"WindowClosed", false},
                                           FinPendantTransfert{"SessionEnded", true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// A refusal's line that could not be written is told as the refusal's, dated, with its
// reason: never as the failure of the transfer after which it is told.
TEST_F(HistoriqueFenetre, ARefusalsLostLineIsToldAsTheRefusalsAfterTheNextTransfer) {
    fax.Remplir({Fax(1, "Un"), Fax(2, "Deux")});
    OuvrirFenetre(fax.Chemin());
    ChoisirExport();
    SelectionnerTout();
    {
        HistoriqueTenu tenu;
        ASSERT_TRUE(tenu.Tenu());
        // The floppy's journal held too: the export is refused before any copy.
        EcrireOctets("A:\\Recu.jrn", "");
        const HANDLE journal =
            CreateFileA("A:\\Recu.jrn", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(journal, INVALID_HANDLE_VALUE);
        GuetteurDialogues guetteur({Reponse::Entree});
        fenetre.BtnEnvoyerClick();
        EXPECT_TRUE(AttendreFinTransfert()) << "the refusal comes as the transfer's end";
        const auto vus = guetteur.Resultats();
        CloseHandle(journal);
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].texte.rfind("Ajout à A:\\Recu.jrn impossible", 0), 0u) << vus[0].texte;
        // The refusal's line has met the held file.
        ASSERT_TRUE(LotsEnAttente(30000).empty());
    }

    // The history answers again: the next transfer's lines are written, and the box after it
    // tells the refusal's line, as the refusal's.
    const auto vus = Envoyer(true);
    ASSERT_EQ(vus.size(), 1u) << "one box, about the history";
    const auto echecs =
        EchecsDits(vus[0].texte, "L'historique des transferts n'a pas pu être écrit ; les transferts n'en sont pas affectés.");
    ASSERT_EQ(echecs.size(), 1u) << vus[0].texte;
    const std::string& ligne = echecs[0];
    EXPECT_EQ(ligne.rfind(Debut, 0), 0u) << ligne;
    EXPECT_EQ(ligne.find(", refusé (", Debut.size()), Debut.size() + std::string("17/12/2026 à 10:42:05").size())
        << ligne;
    EXPECT_EQ(ligne.find(" fax) : "), std::string::npos) << "told as a transfer's: " << ligne;
    EXPECT_EQ(Historique().size(), 2u) << "the transfer's own lines";
}

// At a normal close, lines that a disk that does not answer still holds are waited for a
// bounded time, then said not written, with their transfer.
TEST_F(HistoriqueFenetre, LinesStillQueuedAtCloseAreWaitedForThenSaidNotWritten) {
    static HANDLE liberer;
    liberer = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    fax.Remplir({Fax(1, "Un"), Fax(2, "Deux")});
    OuvrirFenetre(fax.Chemin());
    ChoisirExport();
    SelectionnerTout();
    EcritureLot = [](HANDLE h, LPCVOID o, DWORD n, LPDWORD faits, LPOVERLAPPED) -> BOOL {
        WaitForSingleObject(liberer, 60000); // a share that does not answer, until the test lets it
        return WriteFile(h, o, n, faits, nullptr);
    };
    AttenteHistorique = 0;
    AttenteFinHistorique = 500;
    EXPECT_TRUE(Envoyer(false).empty()) << "the transfer ends without waiting for its history";
    ASSERT_EQ(LotsEnAttente(0).size(), 1u);

    GuetteurDialogues guetteur({Reponse::Entree}, {}, 15000);
    PostMessageA(fenetre.Handle(), WM_CLOSE, 0, 0);
    BouclePrincipale(fenetre);
    const auto vus = guetteur.Resultats();
    SetEvent(liberer);
    ASSERT_EQ(vus.size(), 1u);
    const auto echecs = EchecsDits(vus[0].texte, "L'historique des transferts n'a pas pu être écrit en "
                                                 "entier ; les transferts n'en sont pas affectés.");
    ASSERT_EQ(echecs.size(), 1u) << vus[0].texte;
    EstLEchecDuTransfert(echecs[0], 2,
                         "lignes non écrites, le disque de l'historique n'a pas répondu avant la fermeture "
                         "de Tramel");
    EXPECT_TRUE(LotsEnAttente(30000).empty()) << "written once the disk answered";
    CloseHandle(liberer);
}

} // namespace
