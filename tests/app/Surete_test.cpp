// The world changing under a transfer, through the real program: the floppy swapped between
// the listing and the import, the fax program's folder set to the floppy itself ("a:\"), and
// the fax program receiving faxes while an import appends to its journal (one fax of the
// selection already in the fax program).

#include "app/window/Avancement.h"
#include "app/resource.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"
#include "tests/support/Programme.h"
#include "transfer/carry/EffacementVerifie.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t L = FaxRecu::Longueur;

bool Attendre(const std::function<bool()>& condition) {
    return ::Attendre(condition, std::chrono::seconds(20));
}

FaxRecu Fax(const char* emetteur, const char* date, const char* fichier, unsigned graine) {
    return FaireFiche({.emetteur = emetteur, .date = date, .fichier = fichier}, graine);
}

void Clic(HWND fenetre, int x, int y) {
    PostMessageA(fenetre, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(fenetre, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

struct Recherche {
    DWORD processus;
    std::vector<HWND> boites;
};

BOOL CALLBACK RetenirBoite(HWND h, LPARAM p) {
    auto& r = *reinterpret_cast<Recherche*>(p);
    DWORD processus = 0;
    GetWindowThreadProcessId(h, &processus);
    char classe[16] = "";
    GetClassNameA(h, classe, sizeof classe);
    if (processus == r.processus && IsWindowVisible(h) && lstrcmpA(classe, "#32770") == 0)
        r.boites.push_back(h);
    return TRUE;
}

// Tramel.exe started on the test prefix, its window and controls found.
class Tramel {
public:
    Tramel() : programme_(CheminWindows(TRAMEL_EXE)) {
        if (!programme_.Demarre() ||
            !Attendre([&] { return (fenetre_ = FindWindowA("T_EcrPrin", "Export et Import de fax pour TELVIO")); }) ||
            !Attendre([&] { return IsWindowVisible(fenetre_) != FALSE; }))
            throw std::runtime_error("Tramel.exe shows no window");
        panel_ = GetDlgItem(fenetre_, IDC_PANEL1);
        liste_ = GetDlgItem(fenetre_, IDC_LISTE);
    }
    ~Tramel() {
        PostMessageA(fenetre_, WM_CLOSE, 0, 0);
        programme_.Fini(15000);
    }
    Tramel(const Tramel&) = delete;
    Tramel& operator=(const Tramel&) = delete;

    int Lignes() const { return static_cast<int>(SendMessageA(liste_, LVM_GETITEMCOUNT, 0, 0)); }
    void Presser(int bouton) const { Clic(GetDlgItem(panel_, bouton), 20, 12); }
    // Presses the button with acte done between the press and the window seeing it: the
    // window's thread is held while the press is queued and acte done, so that nothing it
    // notices of acte (its periodic look at the floppy) can come before the press.
    bool PresserApres(int bouton, const std::function<bool()>& acte) const {
        const HANDLE fil = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE,
                                      GetWindowThreadProcessId(fenetre_, nullptr));
        if (!fil)
            return false;
        bool fait = false;
        if (SuspendThread(fil) != static_cast<DWORD>(-1)) {
            CONTEXT contexte{};
            contexte.ContextFlags = CONTEXT_CONTROL;
            GetThreadContext(fil, &contexte); // returns once the thread has really stopped
            Presser(bouton);
            fait = acte();
            ResumeThread(fil);
        }
        CloseHandle(fil);
        return fait;
    }
    bool Active(int bouton) const { return IsWindowEnabled(GetDlgItem(panel_, bouton)) != FALSE; }
    // Clicks the first row of the list, below its header.
    void ChoisirPremiereLigne() const {
        HWND entete = FindWindowExA(liste_, nullptr, WC_HEADERA, nullptr);
        RECT r{};
        if (entete)
            GetClientRect(entete, &r);
        Clic(liste_, 40, r.bottom + 6);
    }
    // The texts of the next box the program shows, which is then closed; empty when none came.
    std::string LireBoite() const {
        Recherche r{programme_.Id(), {}};
        if (!Attendre([&] {
                r.boites.clear();
                EnumWindows(&RetenirBoite, reinterpret_cast<LPARAM>(&r));
                return !r.boites.empty();
            }))
            return {};
        // Every text of the box, the report's list of faxes (an edit control) included.
        std::string texte = LireDialogue(r.boites.front()).texte;
        for (HWND h = GetWindow(r.boites.front(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            char morceau[4096] = "";
            DWORD_PTR n = 0;
            if (SendMessageTimeoutA(h, WM_GETTEXT, sizeof morceau, reinterpret_cast<LPARAM>(morceau), SMTO_NORMAL,
                                    5000, &n) &&
                n > 0) {
                texte += '\n';
                texte.append(morceau, n);
            }
        }
        PostMessageA(r.boites.front(), WM_COMMAND, IDOK, 0);
        Attendre([&] { return !IsWindow(r.boites.front()); });
        return texte;
    }

private:
    Programme programme_;
    HWND fenetre_ = nullptr;
    HWND panel_ = nullptr;
    HWND liste_ = nullptr;
};

// Another floppy in the drive: the folder behind A: goes aside and another takes its place,
// so that A:\ then opens other files. Put back at the end.
class DisquetteEchangee {
public:
    DisquetteEchangee() : a_(DossierDisquette()) {
        a_.pop_back();
        SupprimerArborescence(a_ + ".2");
        CreateDirectoryA((a_ + ".2").c_str(), nullptr);
    }
    ~DisquetteEchangee() {
        if (echangee_) {
            MoveFileA(a_.c_str(), (a_ + ".2").c_str());
            MoveFileA((a_ + ".1").c_str(), a_.c_str());
        }
        SupprimerArborescence(a_ + ".2");
    }
    DisquetteEchangee(const DisquetteEchangee&) = delete;
    DisquetteEchangee& operator=(const DisquetteEchangee&) = delete;

    std::string Autre() const { return a_ + ".2\\"; }    // the second floppy, before the swap
    std::string Premiere() const { return a_ + ".1\\"; } // the first one, after it
    bool Echanger() {
        echangee_ = MoveFileA(a_.c_str(), (a_ + ".1").c_str()) && MoveFileA((a_ + ".2").c_str(), a_.c_str());
        return echangee_;
    }

private:
    std::string a_;
    bool echangee_ = false;
};

class SureteProgramme : public ::testing::Test {
protected:
    void SetUp() override {
        ViderDisquette();
        CreateDirectoryA(fax.Recus().c_str(), nullptr);
        EcrireOctets(fax.Journal(), "");
        ReglerCheminFax(fax.Chemin());
    }
    void TearDown() override { ViderDisquette(); }
    DossierFax fax;
};

} // namespace

TEST_F(SureteProgramme, AFloppySwappedAfterTheListingIsRefusedAndTheOtherFloppyIsListed) {
    const FaxRecu un = Fax("Un", "01/03/04", "FAX00001.DAT", 1);
    const std::string journal1 = OctetsJournal({un});
    EcrireOctets("A:\\Recu.jrn", journal1);
    EcrireOctets("A:\\FAX00001.DAT", ContenuImage("FAX00001.DAT"));
    DisquetteEchangee disquettes;
    const std::string journal2 =
        OctetsJournal({Fax("Deux", "02/03/04", "FAX00001.DAT", 2), Fax("Trois", "03/03/04", "FAX00002.DAT", 3)});
    EcrireOctets(disquettes.Autre() + "Recu.jrn", journal2);
    EcrireOctets(disquettes.Autre() + "FAX00001.DAT", "la deuxième disquette");
    EcrireOctets(disquettes.Autre() + "FAX00002.DAT", "la deuxième disquette, 2");

    Tramel tramel;
    tramel.Presser(IDC_BTNIMPORT);
    ASSERT_TRUE(Attendre([&] { return tramel.Lignes() == 1; }));
    tramel.ChoisirPremiereLigne();
    ASSERT_TRUE(Attendre([&] { return tramel.Active(IDC_BTNENVOYER); }));
    // Swapped after the listing, and before the press reaches the window: the transfer, not the
    // periodic look at the floppy, is what finds it.
    ASSERT_TRUE(tramel.PresserApres(IDC_BTNENVOYER, [&] { return disquettes.Echanger(); }));
    const std::string texte = tramel.LireBoite();
    EXPECT_NE(texte.find("a changé depuis l'affichage de la liste : aucun fax n'a été transféré"), std::string::npos)
        << texte;
    // The list is read again: the floppy now in the drive.
    EXPECT_TRUE(Attendre([&] { return tramel.Lignes() == 2; }));

    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), journal2);
    EXPECT_EQ(LireOctets("A:\\FAX00001.DAT"), "la deuxième disquette");
    EXPECT_EQ(LireOctets(disquettes.Premiere() + "Recu.jrn"), journal1);
    EXPECT_EQ(LireOctets(disquettes.Premiere() + "FAX00001.DAT"), ContenuImage("FAX00001.DAT"));
    EXPECT_EQ(LireOctets(fax.Journal()), "");
    EXPECT_TRUE(ContenuDossier(fax.Recus()).empty());
}

TEST_F(SureteProgramme, TheFloppyAsTheFaxProgramsFolderIsRefusedAndNothingChanges) {
    const std::string journal = OctetsJournal({Fax("Un", "01/03/04", "FAX00001.DAT", 1)});
    EcrireOctets("A:\\Recu.jrn", journal);
    EcrireOctets("A:\\FAX00001.DAT", ContenuImage("FAX00001.DAT"));
    CreateDirectoryA("A:\\Recus", nullptr);
    ReglerCheminFax("a:\\");

    Tramel tramel;
    tramel.Presser(IDC_BTNIMPORT);
    ASSERT_TRUE(Attendre([&] { return tramel.Lignes() == 1; }));
    tramel.ChoisirPremiereLigne();
    ASSERT_TRUE(Attendre([&] { return tramel.Active(IDC_BTNENVOYER); }));
    tramel.Presser(IDC_BTNENVOYER);
    const std::string texte = tramel.LireBoite();
    EXPECT_NE(texte.find("sont un seul et même fichier"), std::string::npos) << texte;
    ASSERT_TRUE(Attendre([&] { return tramel.Active(IDC_BTNEXPORT); })) << "the transfer has ended";

    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), journal);
    EXPECT_EQ(LireOctets("A:\\FAX00001.DAT"), ContenuImage("FAX00001.DAT"));
    EXPECT_TRUE(ContenuDossier("A:\\Recus\\").empty());
    EXPECT_EQ(tramel.Lignes(), 1);
}

namespace {

// The fax program, as its own process, receives the next fax each time the fax journal has
// grown by one of Tramel's records: its records fall between Tramel's.
class TelvioRecoit {
public:
    TelvioRecoit(std::string journal, std::vector<FaxRecu> arrivees, std::string dossier)
        : journal_(std::move(journal)), arrivees_(std::move(arrivees)), dossier_(std::move(dossier)) {}

    // On the transfer's thread, at each step it reports.
    void Etape(std::size_t tailleDeDepart) {
        const std::size_t taille = LireOctets(journal_).size();
        if (suivante_ >= arrivees_.size() || taille != tailleDeDepart + (2 * suivante_ + 1) * L)
            return;
        const std::string fiche = dossier_ + "arrivee.jrn";
        EcrireOctets(fiche, OctetsJournal({arrivees_[suivante_]}));
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        std::string ligne = CheminWindows(TELVIO_EXE);
        ligne.insert(0, 1, '"');
        ligne += "\" /recevoir \"" + journal_ + "\" \"" + fiche + "\"";
        if (!CreateProcessA(nullptr, ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return;
        WaitForSingleObject(pi.hProcess, INFINITE); // the import waits for the fax to be received
        DWORD code = 1;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        if (code == 0)
            ++suivante_;
    }
    std::size_t Recues() const { return suivante_; }

private:
    std::string journal_;
    std::vector<FaxRecu> arrivees_;
    std::string dossier_;
    std::size_t suivante_ = 0;
};

TelvioRecoit* telvio = nullptr;
std::size_t tailleDeDepart = 0;

class SureteFenetre : public AvecFenetre {
protected:
    void SetUp() override { ViderDisquette(); }
    void TearDown() override {
        Avancement::ralentir = nullptr;
        AvantEffacement = nullptr;
        telvio = nullptr;
        AvecFenetre::TearDown();
        ViderDisquette();
    }
    DossierFax fax;
};

} // namespace

TEST_F(SureteFenetre, FaxesReceivedDuringAnImportAllStayInTheFaxProgramsJournal) {
    const FaxRecu ancien = Fax("Ancien", "01/01/04", "FAX00009.DAT", 9);
    fax.Remplir({ancien});
    const std::vector<FaxRecu> importes = {Fax("Un", "01/03/04", "FAX00001.DAT", 1),
                                           Fax("Deux", "02/03/04", "FAX00002.DAT", 2),
                                           Fax("Trois", "03/03/04", "FAX00003.DAT", 3)};
    // Back from another PC: the fax program's own fax under another name, the oldest on the
    // floppy. It leaves the floppy at the commit and adds nothing to the fax program's journal.
    FaxRecu retour = ancien;
    retour.EcrireFichier("FAX00004.DAT");
    EcrireOctets(DossierDisquette() + "Recu.jrn",
                 OctetsJournal({retour, importes[0], importes[1], importes[2]}));
    EcrireOctets(DossierDisquette() + retour.Fichier(), ContenuImage(ancien.Fichier()));
    for (const auto& f : importes)
        EcrireOctets(DossierDisquette() + f.Fichier(), ContenuImage(f.Fichier()));
    const std::vector<FaxRecu> recus = {Fax("Recu 1", "04/03/04", "FAX00010.DAT", 10),
                                        Fax("Recu 2", "05/03/04", "FAX00011.DAT", 11)};
    TelvioRecoit recoit(fax.Journal(), recus, fax.Chemin());
    telvio = &recoit;
    tailleDeDepart = LireOctets(fax.Journal()).size();
    Avancement::ralentir = [] { telvio->Etape(tailleDeDepart); };

    OuvrirFenetre(fax.Chemin());
    ChoisirImport();
    ASSERT_EQ(LignesAffichees(), 4);
    for (int i = 0; i < 4; ++i)
        SelectionnerLigne(fenetre.Liste(), i, true);
    fenetre.BtnEnvoyerClick();
    ASSERT_TRUE(AttendreFinTransfert());

    EXPECT_EQ(recoit.Recues(), 2u);
    // Newest first, each of Tramel's records at the end as it was, the fax program's between them.
    EXPECT_EQ(LireOctets(fax.Journal()),
              OctetsJournal({ancien, importes[2], recus[0], importes[1], recus[1], importes[0]}));
    EXPECT_EQ(LireOctets(DossierDisquette() + "Recu.jrn"), "");
    EXPECT_EQ(ContenuDossier(DossierDisquette()), std::vector<std::string>{"Recu.jrn"});
    EXPECT_EQ(ContenuDossier(fax.Recus()),
              (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "FAX00003.DAT", "FAX00009.DAT"}));
    EXPECT_EQ(LignesAffichees(), 0);
}

namespace {

DisquetteEchangee* echange = nullptr;
int effacementsAvantEchange = 0;
// Before each deletion of a carried fax's file, on the transfer's thread: the swap comes at the chosen one.
void EchangerAvantEffacement(const std::string&) {
    if (--effacementsAvantEchange == 0)
        echange->Echanger();
}

} // namespace

// The floppy swapped once the import is committed, between the deletion of one fax's file and
// the next one's, for a floppy of the same fax program whose faxes bear the same names: none of
// its files goes, the report says what happened, and the list shows the floppy in the drive, not
// the row of the first one that was not chosen.
TEST_F(SureteFenetre, AnImportWhoseFloppyIsSwappedMidDeletionLeavesTheOtherFloppyWholeAndSaysSo) {
    fax.Remplir({});
    const FaxRecu trois = Fax("Trois", "03/03/04", "FAX00003.DAT", 3);
    const std::vector<FaxRecu> importes = {Fax("Un", "01/03/04", "FAX00001.DAT", 1),
                                           Fax("Deux", "02/03/04", "FAX00002.DAT", 2), trois};
    EcrireOctets(DossierDisquette() + "Recu.jrn", OctetsJournal(importes));
    for (const auto& f : importes)
        EcrireOctets(DossierDisquette() + f.Fichier(), ContenuImage(f.Fichier()));
    DisquetteEchangee disquettes;
    const std::string journal2 = OctetsJournal({Fax("Autre", "05/03/04", "FAX00001.DAT", 5),
                                                Fax("Autre encore", "06/03/04", "FAX00002.DAT", 6)});
    EcrireOctets(disquettes.Autre() + "Recu.jrn", journal2);
    EcrireOctets(disquettes.Autre() + "FAX00001.DAT", "la deuxième disquette, 1");
    EcrireOctets(disquettes.Autre() + "FAX00002.DAT", "la deuxième disquette, 2");
    echange = &disquettes;
    effacementsAvantEchange = 2; // FAX00002.DAT, the newest, goes first; the swap comes before FAX00001.DAT
    AvantEffacement = EchangerAvantEffacement;

    OuvrirFenetre(fax.Chemin());
    ChoisirImport();
    ASSERT_EQ(LignesAffichees(), 3);
    SelectionnerLigne(fenetre.Liste(), 1, true); // Deux, then Un; Trois stays
    SelectionnerLigne(fenetre.Liste(), 2, true);
    std::vector<DialogueVu> vus;
    {
        GuetteurDialogues guetteur({Reponse::Entree}, {}, 10000);
        fenetre.BtnEnvoyerClick();
        ASSERT_TRUE(AttendreFinTransfert());
        vus = guetteur.Resultats();
    }
    AvantEffacement = nullptr;

    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].texte.rfind("Disquette changée pendant le transfert : les 2 fax ont été déplacés.", 0), 0u)
        << vus[0].texte;
    EXPECT_NE(vus[0].texte.find("La disquette a été changée pendant le transfert : ce fax a bien été déplacé dans "
                                "Telvio, mais son fichier est resté aussi sur la première disquette"),
              std::string::npos)
        << vus[0].texte;
    EXPECT_NE(vus[0].texte.find("Un, 01/03/04 10:20, FAX00001.DAT"), std::string::npos) << vus[0].texte;
    // The floppy in the drive is whole, and listed.
    EXPECT_EQ(LireOctets("A:\\Recu.jrn"), journal2);
    EXPECT_EQ(LireOctets("A:\\FAX00001.DAT"), "la deuxième disquette, 1");
    EXPECT_EQ(LireOctets("A:\\FAX00002.DAT"), "la deuxième disquette, 2");
    EXPECT_TRUE(Attendre([&] {
        Pomper(&fenetre);
        return LignesAffichees() == 2 && TexteCellule(fenetre.Liste(), 0, 0) == "Autre encore" &&
               TexteCellule(fenetre.Liste(), 1, 0) == "Autre";
    }));
    // The first floppy lists only the fax not chosen, and keeps the file it had when it was taken out.
    EXPECT_EQ(LireOctets(disquettes.Premiere() + "Recu.jrn"), OctetsJournal({trois}));
    EXPECT_EQ(ContenuDossier(disquettes.Premiere()),
              (std::vector<std::string>{"FAX00001.DAT", "FAX00003.DAT", "Recu.jrn"}));
    // The fax program lists both faxes, each with its file.
    EXPECT_EQ(ContenuDossier(fax.Recus()), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT"}));
    EXPECT_EQ(FichesDe(LireOctets(fax.Journal())).size(), 2u);
    EXPECT_EQ(LireOctets(fax.Recus() + "FAX00001.DAT"), ContenuImage("FAX00001.DAT"));
}
