// Every outcome told through the real window: the band after a transfer and before a
// direction, the report dialog (its size at any density, its groups, new names, copy), the
// pulled floppy said once, no second copy, no send button after a failed switch, and the
// messages with their cause and remedy.

#include "app/window/Avancement.h"
#include "app/window/UE_Tramel.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"
#include "tests/support/Programme.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <regex>

namespace {

using namespace std::chrono_literals;

// Pads to three digits, so 7 gives "007" and 145 gives "145". The fixed width matters because the
// tests search by substring: with plain numbers, "Emetteur 1" would also be found inside "Emetteur
// 10".
std::string Numero(int i) {
    char texte[8];
    wsprintfA(texte, "%03d", i);
    return texte;
}

// Fax i: sender "Emetteur 00i", received on a day of March, file FAX00i.DAT.
FaxRecu Fax(int i, const char* fichier = nullptr) {
    // A number up to 999 gives eight characters before the extension, as in FAX00145.DAT for 145.
    const std::string nom = fichier ? fichier : "FAX00" + Numero(i) + ".DAT";
    // Eight characters and the terminating zero. The day is i % 28 + 1, so it stays between 1 and
    // 28: fax 1 is dated 02/03/04, fax 28 goes back to 01/03/04 and fax 145 gets 06/03/04.
    char date[9];
    wsprintfA(date, "%02d/03/04", i % 28 + 1);
    return FaireFiche({.emetteur = "Emetteur " + Numero(i), .date = date, .heure = "10:20", .fichier = nom},
                      static_cast<unsigned>(i));
}

// Counts by substring, resuming one character after each hit, so overlapping matches count too:
// "aa" is found twice in "aaa". The tests use it to require that a reason or a fax is written
// exactly once.
int Occurrences(const std::string& texte, const std::string& motif) {
    int n = 0;
    for (auto p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1))
        ++n;
    return n;
}

// The report as the user meets it, read from a thread of its own while the window's
// thread runs the dialog; then closed by the key given.
struct RapportVu {
    // The texts, buttons and frame, as LireDialogue returned them before any key was sent.
    DialogueVu vu;
    RECT zone{};      // the monitor's work area
    RECT ok{};        // the OK button on the screen
    // Kept with the sign of lfHeight, which is negative when it gives the character height without
    // the internal leading.
    LONG police = 0;  // height of the list's font
    bool redimensionnable = false;
    bool defile = false; // the list holds more than it shows
    std::string copieClavier, copieBouton; // the clipboard after Ctrl+C, then after "Copier"
    // True only if the dialog went away within 5 s of the key itself, not through the fallback
    // that closes it afterwards.
    bool ferme = false;
};

// Must be constructed before the transfer is started: the boxes open at that moment are noted and
// ignored later, so a report already on screen would never be picked up. Resultat then waits for
// the thread and hands over what it read. The two threads share the members without a lock, each
// side keeping to its turn: the constructor writes before the thread starts, and the result is
// read after it has ended.
class GuetteurRapport {
public:
    GuetteurRapport(Reponse fermeture, bool copier) : fermeture_(fermeture), copier_(copier) {
        // Filled before CreateThread, because the new thread reads this list as soon as it runs.
        deja_ = DialoguesOuverts();
        fil_ = CreateThread(nullptr, 0, &Lancer, this, 0, nullptr);
    }
    // The thread works on this object through a raw pointer, so it must have ended before the
    // members go, even when a failed ASSERT leaves the test early.
    ~GuetteurRapport() { Joindre(); }
    GuetteurRapport(const GuetteurRapport&) = delete;
    GuetteurRapport& operator=(const GuetteurRapport&) = delete;

    // Empty when no new dialog came up within 30 s. It may be called again: the second call finds
    // no thread left to wait for and returns the same value.
    std::optional<RapportVu> Resultat() {
        Joindre();
        return vu_;
    }

private:
    void Joindre() {
        // Clearing the handle lets Resultat and the destructor both call this, with only the first
        // of them waiting and closing. A thread that could not be created leaves the handle null,
        // and the result is then simply empty.
        if (fil_) {
            WaitForSingleObject(fil_, INFINITE);
            CloseHandle(fil_);
            fil_ = nullptr;
        }
    }
    static DWORD WINAPI Lancer(LPVOID moi) {
        static_cast<GuetteurRapport*>(moi)->Guetter();
        return 0;
    }
    // Gives the first visible direct child with this text, or null. Passing the last window found
    // back as the starting point makes FindWindowExA go on to the next one, so a hidden control
    // with the same text is skipped.
    static HWND Enfant(HWND dialogue, const char* texte) {
        HWND h = nullptr;
        while ((h = FindWindowExA(dialogue, h, nullptr, texte)) != nullptr)
            if (IsWindowVisible(h))
                return h;
        return nullptr;
    }
    static std::string CopieApres(const std::function<void()>& geste) {
        // Emptied first, so that the text left by the previous gesture cannot pass for the result
        // of this one. Without it, the check of the "Copier" button would succeed on what Ctrl+C
        // had put there.
        ViderPressePapiers();
        geste();
        std::string texte;
        // The condition stores the text it tests, so what is returned is the very reading that
        // ended the wait, or an empty string after 5 s.
        Attendre([&] { return !(texte = PressePapiers()).empty(); }, 5s);
        return texte;
    }
    void Guetter() {
        HWND dialogue = nullptr;
        Attendre(
            [&] {
                // A dialog counts as the report only if it was not open when the watcher was
                // built.
                for (HWND h : DialoguesOuverts())
                    if (std::find(deja_.begin(), deja_.end(), h) == deja_.end())
                        dialogue = h;
                return dialogue != nullptr;
            },
            30s);
        // Leaves vu_ empty, which the tests see as has_value() being false.
        if (!dialogue)
            return;
        RapportVu r;
        r.vu = LireDialogue(dialogue);
        MONITORINFO infos{};
        // GetMonitorInfoA fails unless the structure's size is filled in.
        infos.cbSize = sizeof infos;
        GetMonitorInfoA(MonitorFromWindow(dialogue, MONITOR_DEFAULTTONEAREST), &infos);
        r.zone = infos.rcWork;
        // If there is no visible OK button the rectangle stays all zero, and the test's check that
        // its bottom is below its top fails.
        GetWindowRect(Enfant(dialogue, "OK"), &r.ok);
        // WS_THICKFRAME is the border that lets the user resize a window.
        r.redimensionnable = (GetWindowLongA(dialogue, GWL_STYLE) & WS_THICKFRAME) != 0;
        // The report's list is looked up by class alone: the first "Edit" child of the dialog.
        HWND liste = FindWindowExA(dialogue, nullptr, "Edit", nullptr);
        LOGFONTA lf{};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(liste, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        r.police = lf.lfHeight;
        SCROLLINFO defilement{};
        defilement.cbSize = sizeof defilement;
        defilement.fMask = SIF_RANGE | SIF_PAGE;
        // nMax is the last position, inclusive, hence the + 1: with nMax 99 and nPage 20 there are
        // 100 lines for 20 shown, so the list scrolls. A page of 0 means no page size was set and
        // counts as not scrolling.
        r.defile = GetScrollInfo(liste, SB_VERT, &defilement) && defilement.nMax + 1 > static_cast<int>(defilement.nPage) &&
                   defilement.nPage > 0;
        if (copier_) {
            // Ctrl+C reaches the control that has the focus as the character 3, once translated.
            r.copieClavier = CopieApres([&] {
                // The focus belongs to the dialog's thread, so GetFocus called here would not see
                // it; GetGUIThreadInfo can ask about another thread. When no control has the
                // focus, the character goes to the dialog itself.
                GUITHREADINFO focus{};
                focus.cbSize = sizeof focus;
                GetGUIThreadInfo(GetWindowThreadProcessId(dialogue, nullptr), &focus);
                PostMessageA(focus.hwndFocus ? focus.hwndFocus : dialogue, WM_CHAR, 3, 0x2E0001);
            });
            // Posted rather than sent, so this thread goes straight on to watching the clipboard
            // instead of waiting for the button's handler to finish.
            r.copieBouton = CopieApres([&] { PostMessageA(Enfant(dialogue, "Copier"), BM_CLICK, 0, 0); });
        }
        Repondre(dialogue, fermeture_);
        r.ferme = Attendre([&] { return !IsWindow(dialogue) || !IsWindowVisible(dialogue); }, 5s);
        // A key that did not close the dialog must not leave the window's thread stuck in it, so
        // OK is commanded directly. The field ferme stays false and the test can still report the
        // failure.
        if (!r.ferme)
            PostMessageA(dialogue, WM_COMMAND, IDOK, 0);
        // Published only once everything is gathered, so a result that is present is also
        // complete.
        vu_ = r;
    }

    // The key or gesture that closes the report once it has been read and, if asked, copied.
    Reponse fermeture_;
    bool copier_;
    std::vector<HWND> deja_;
    std::optional<RapportVu> vu_;
    HANDLE fil_ = nullptr;
};

// Each test starts with an empty floppy folder and a window opened on its own fax folder.
class RapportFenetre : public AvecFenetre {
protected:
    void SetUp() override {
        // Done before the window opens, so that it never meets what an earlier test left on the
        // floppy.
        ViderDisquette();
        OuvrirFenetre(fax.Chemin());
    }
    void TearDown() override {
        // A static hook outlives the test that set it; left in place, it would slow down the
        // transfers of the tests that follow.
        Avancement::ralentir = nullptr;
        AvecFenetre::TearDown();
        ViderDisquette();
    }
    // The path of a file on the floppy: the real folder behind it, whereas the messages shown to
    // the user say A:\.
    std::string A(const std::string& nom) const { return DossierDisquette() + nom; }
    std::string Bande() const { return WindowText(fenetre.PanneauSommaire().Ligne()); }
    // The band's text once the window has handled what it was sent.
    std::string BandeAJour() {
        Pomper(&fenetre);
        return Bande();
    }
    // Presses the send button with every row selected and waits for the end and its report.
    void EnvoyerTout() {
        // Row -1 stands for all rows, as in the list view's own messages. It is selected anew at
        // each call, because a transfer that succeeds leaves nothing selected.
        SelectionnerLigne(fenetre.Liste(), -1, true);
        Pomper(&fenetre);
        fenetre.BtnEnvoyerClick();
        // ASSERT returns from this helper only: after a timeout the failure is recorded, but the
        // calling test goes on with its next line.
        ASSERT_TRUE(AttendreFinTransfert());
    }
    // Clicks a direction's button and returns the boxes that came up, each answered with Enter. An
    // empty result means the direction was listed without a word. The watcher exists before the
    // click, so a box that opens at once is answered too.
    std::vector<DialogueVu> Choisir(SpeedButton& bouton) {
        GuetteurDialogues guetteur({Reponse::Entree}, {}, 2000);
        Cliquer(bouton.Handle(), 10, 10);
        EXPECT_TRUE(AttendreLecture());
        return guetteur.Resultats();
    }

    DossierFax fax;
};

// "3 fax copiés sur la disquette A à 10:42", maybe with how many were there already: the time is the
// clock's, so only its form is fixed.
void AttendreFait(const std::string& bande, const std::string& fait) {
    // The fact is inserted into the pattern as it stands, so it must hold no regex character that
    // needs escaping. The whole band has to match: "3 fax copiés sur la disquette A à 10:42 ;
    // aucun fax..." does, and so does the form with ", 3 déjà sur la disquette A" before the
    // semicolon.
    const std::regex forme(fait + " à [0-2][0-9]:[0-5][0-9](, [0-9]+ déjà (sur la disquette A|dans Telvio))? ; .*");
    EXPECT_TRUE(std::regex_match(bande, forme)) << bande;
}

TEST_F(RapportFenetre, BandSaysToChooseADirectionThenWhatATransferDidUntilTheSelectionChanges) {
    EXPECT_EQ(BandeAJour(), "Choisissez Exporter (Ctrl+E) ou Importer (Ctrl+I).");
    fax.Remplir({Fax(1), Fax(2), Fax(3)});
    ChoisirExport();
    // With a start position of 0, rfind can match only at the very beginning, so comparing its
    // result with 0 is a "starts with" test. The other checks of this file use the same form.
    EXPECT_EQ(BandeAJour().rfind("Aucun fax sélectionné ; ", 0), 0u) << Bande();
    EXPECT_TRUE(Bande().ends_with(" libres sur la disquette A")) << "export: the floppy's room. " << Bande();

    GuetteurDialogues aucun({Reponse::Rien}, {}, 1000);
    EnvoyerTout();
    EXPECT_TRUE(aucun.Resultats().empty()) << "a transfer that went well shows no box";
    AttendreFait(BandeAJour(), "3 fax copiés sur la disquette A");
    EXPECT_NE(Bande().find(" ; aucun fax sélectionné ; "), std::string::npos) << "what went is no longer chosen: "
                                                                               << Bande();

    SelectionnerLigne(fenetre.Liste(), 0, true);
    EXPECT_EQ(BandeAJour().rfind("1 fax sélectionné, ", 0), 0u) << "the news ends with the selection: " << Bande();

    // Import: the faxes go to the fax folder's drive, whose room the band now gives.
    ViderDossier(fax.Chemin());
    // The fax folder gets back an empty journal. Were the three faxes still in it, the import
    // would count them as already there instead of moving them.
    fax.Remplir({});
    ChoisirImport();
    ASSERT_EQ(LignesAffichees(), 3);
    EXPECT_TRUE(std::regex_match(BandeAJour(), std::regex(".* libres sur le disque [A-Z]"))) << Bande();
    EnvoyerTout();
    AttendreFait(BandeAJour(), "3 fax déplacés dans Telvio");
    EXPECT_EQ(LignesAffichees(), 0);
}

// A write-protected floppy (the tests make one by marking its journal read-only, which Windows
// refuses to write as it refuses a protected disk) is listed: reading needs no write access.
// The band says why its faxes stay, the send button says it at once and writes nothing, and
// once the protection is off the same press moves them.
TEST_F(RapportFenetre, AProtectedFloppyIsListedAndItsFaxesStayUntilItsProtectionIsOff) {
    fax.Remplir({});
    const std::string journal = A("Recu.jrn");
    EcrireOctets(journal, OctetsJournal({Fax(1), Fax(2)}));
    EcrireOctets(A("FAX00001.DAT"), ContenuImage("FAX00001.DAT"));
    EcrireOctets(A("FAX00002.DAT"), ContenuImage("FAX00002.DAT"));
    ASSERT_TRUE(SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_READONLY));
    // The journal's bytes before anything is tried, compared after each refusal to show that
    // nothing was written.
    const std::string avant = LireOctets(journal);
    // Ends with its separator, so that each check below can append the part about the selection
    // that must follow it.
    const std::string protection =
        "Windows refuse l'écriture sur la disquette A (disquette protégée ou journal en lecture seule) : ses fax ne "
        "pourront en être déplacés qu'une fois cette protection ôtée ; ";

    EXPECT_TRUE(Choisir(fenetre.BtnImport()).empty()) << "listed, without a box";
    ASSERT_EQ(LignesAffichees(), 2);
    EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Déplacer de A: vers C:");
    EXPECT_EQ(BandeAJour().rfind(protection + "aucun fax sélectionné ; ", 0), 0u) << Bande();
    EXPECT_TRUE(IsWindowVisible(fenetre.PanneauSommaire().Alerte())) << "with the warning sign";
    SelectionnerLigne(fenetre.Liste(), -1, true);
    EXPECT_EQ(BandeAJour().rfind(protection + "2 fax sélectionnés, ", 0), 0u) << Bande();
    EXPECT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer())) << "pressed, it says why";

    GuetteurDialogues guetteur({Reponse::Entree});
    fenetre.BtnEnvoyerClick();
    EXPECT_TRUE(AttendreFinTransfert()) << "the refusal comes as the transfer's end";
    const auto vus = guetteur.Resultats();
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].texte,
              "Aucun fax n'a été déplacé : un fax ne quitte la disquette A qu'une fois retiré de son journal, et Windows "
              "refuse d'y écrire.\nWindows refuse l'écriture sur la disquette A : le fichier est en lecture seule ou le "
              "disque protégé en écriture ; ôtez cette protection, puis recommencez.");
    EXPECT_FALSE(fenetre.TransfertEnCours()) << "nothing started";
    // Nothing moved on either side: the floppy's journal is unchanged, no image or entry reached
    // the fax folder, and both rows are still listed.
    EXPECT_EQ(LireOctets(journal), avant);
    EXPECT_TRUE(ContenuDossier(fax.Recus()).empty());
    EXPECT_EQ(LireOctets(fax.Journal()), "");
    EXPECT_EQ(LignesAffichees(), 2);

    // An export to it is refused as before, before anything is written.
    fax.Remplir({Fax(3)});
    ChoisirExport();
    EXPECT_EQ(BandeAJour().find("protection"), std::string::npos) << "an export moves nothing off it: " << Bande();
    SelectionnerLigne(fenetre.Liste(), 0, true);
    {
        GuetteurDialogues refus({Reponse::Entree});
        fenetre.BtnEnvoyerClick();
        EXPECT_TRUE(AttendreFinTransfert()) << "the refusal comes as the transfer's end";
        const auto messages = refus.Resultats();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].texte.rfind("Ajout à A:\\Recu.jrn impossible\n", 0), 0u) << messages[0].texte;
    }
    EXPECT_EQ(LireOctets(journal), avant);
    // FAX00003.DAT is not there: the refusal came before the image was copied, so no file is left
    // behind without a journal entry.
    EXPECT_EQ(ContenuDossier(DossierDisquette()), (std::vector<std::string>{"FAX00001.DAT", "FAX00002.DAT", "Recu.jrn"}));

    // The protection off, the press moves them.
    ASSERT_TRUE(SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_NORMAL));
    // Choosing the direction again lists the floppy afresh, and the band no longer begins with the
    // protection.
    ChoisirImport();
    EXPECT_EQ(BandeAJour().rfind("Aucun fax sélectionné ; ", 0), 0u) << Bande();
    EnvoyerTout();
    AttendreFait(BandeAJour(), "2 fax déplacés dans Telvio");
    EXPECT_EQ(LignesAffichees(), 0);
    // The journal stays on the floppy, emptied of its entries, rather than being deleted.
    EXPECT_EQ(LireOctets(journal), "");
}

TEST_F(RapportFenetre, SecondExportOfTheSameFaxesCopiesNothingAndTheImportBringsEachOnce) {
    fax.Remplir({Fax(1), Fax(2), Fax(3)});
    ChoisirExport();
    EnvoyerTout();
    // Journal and file names after the first export, against which the second one must change
    // nothing.
    const std::string journal = LireOctets(A("Recu.jrn"));
    const auto fichiers = ContenuDossier(DossierDisquette());
    ASSERT_EQ(FichesDe(journal).size(), 3u);

    GuetteurDialogues aucun({Reponse::Rien}, {}, 1000);
    EnvoyerTout();
    EXPECT_TRUE(aucun.Resultats().empty());
    AttendreFait(BandeAJour(), "Aucun fax copié sur la disquette A");
    EXPECT_NE(Bande().find(", 3 déjà sur la disquette A ; "), std::string::npos) << Bande();
    EXPECT_EQ(LireOctets(A("Recu.jrn")), journal);
    EXPECT_EQ(ContenuDossier(DossierDisquette()), fichiers);

    ChoisirImport();
    EXPECT_EQ(LignesAffichees(), 3) << "each fax listed once on the floppy";

    // Back to the fax program, which holds all three: they leave the floppy, none is added twice.
    const std::string local = LireOctets(fax.Journal());
    EnvoyerTout();
    EXPECT_TRUE(aucun.Resultats().empty());
    AttendreFait(BandeAJour(), "Aucun fax déplacé dans Telvio");
    EXPECT_NE(Bande().find(", 3 déjà dans Telvio ; "), std::string::npos) << Bande();
    // The faxes were recognised as already held, so the local journal is the same byte for byte,
    // and the folder still has three files rather than renamed duplicates.
    EXPECT_EQ(LireOctets(fax.Journal()), local);
    EXPECT_EQ(ContenuDossier(fax.Recus()).size(), 3u);
    EXPECT_EQ(LireOctets(A("Recu.jrn")), "");
    EXPECT_EQ(LignesAffichees(), 0);
}

TEST_F(RapportFenetre, ReportFitsTheWorkAreaAtAnyDensityAndScrolls) {
    // 145 faxes whose files are gone: one line each in the report.
    std::vector<FaxRecu> fiches;
    for (int i = 1; i <= 145; ++i)
        fiches.push_back(Fax(i));
    // The folder exists but is empty while the journal lists 145 faxes, so every copy fails for
    // the same reason. Nothing leaves the list, which lets the second density start from the same
    // 145 rows.
    CreateDirectoryA(fax.Recus().c_str(), nullptr);
    EcrireOctets(fax.Journal(), OctetsJournal(fiches));

    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        ChangerDensite(dpi);
        ChoisirExport();
        ASSERT_EQ(LignesAffichees(), 145);
        // The two passes also cover both ways out: Enter at 96 dpi, Escape at 192.
        GuetteurRapport guetteur(dpi == 96 ? Reponse::Entree : Reponse::Echap, false);
        EnvoyerTout();
        const auto r = guetteur.Resultat();
        ASSERT_TRUE(r.has_value()) << "a report";
        EXPECT_TRUE(r->ferme) << "closed by Enter or Escape";
        EXPECT_LE(r->vu.cadre.bottom - r->vu.cadre.top, r->zone.bottom - r->zone.top);
        EXPECT_GE(r->vu.cadre.top, r->zone.top);
        EXPECT_LE(r->vu.cadre.bottom, r->zone.bottom);
        EXPECT_GE(r->vu.cadre.left, r->zone.left);
        EXPECT_LE(r->vu.cadre.right, r->zone.right);
        EXPECT_GT(r->ok.bottom, r->ok.top);
        EXPECT_LE(r->ok.bottom, r->vu.cadre.bottom) << "OK within the dialog";
        EXPECT_TRUE(r->defile) << "the faxes scroll inside the list";
        EXPECT_TRUE(r->redimensionnable);
        // A font of 8 points, negative as lfHeight wants it: 8 × 96 / 72 rounds to 11, so -11 at
        // 96 dpi, and 8 × 192 / 72 rounds to 21, so -21 at 192.
        EXPECT_EQ(r->police, -MulDiv(8, dpi, 72)) << "drawn at the window's density";
        EXPECT_EQ(r->vu.texte.rfind("Aucun des 145 fax n'a été copié, ils sont restés dans Telvio.", 0), 0u) << r->vu.texte;
        EXPECT_EQ(Occurrences(r->vu.texte, "Fichier introuvable dans Telvio"), 1) << "the reason once";
        const FaxRecu dernier = Fax(145);
        // The last of the 145 is looked for, which shows that the text was not cut short.
        EXPECT_NE(r->vu.texte.find(dernier.Emetteur() + ", " + dernier.DateRecu() + " 10:20, FAX00145.DAT"),
                  std::string::npos);
        EXPECT_EQ(r->vu.boutons, (std::vector<std::string>{"OK", "Copier"}));
    }
    ChangerDensite(96);
}

TEST_F(RapportFenetre, ImportReportGroupsByReasonNamesTheNewNamesAndCopiesItsText) {
    CreateDirectoryA(fax.Recus().c_str(), nullptr);
    // Only this name is taken in the fax folder. FAX00002.DAT is free there, because the second
    // fax has no file on the floppy and never arrives, so the first fax becomes FAX00002.DAT.
    EcrireOctets(fax.Recus() + "FAX00001.DAT", "pris"); // the first fax gets a new name
    EcrireOctets(A("Recu.jrn"), OctetsJournal({Fax(1), Fax(2), Fax(3), Fax(4)}));
    EcrireOctets(A("FAX00001.DAT"), ContenuImage("FAX00001.DAT"));
    EcrireOctets(A("FAX00004.DAT"), ContenuImage("FAX00004.DAT"));
    ChoisirImport();
    ASSERT_EQ(LignesAffichees(), 4);
    // The fourth's file is held by another program: it stays for that reason.
    const HANDLE tenu = CreateFileA(A("FAX00004.DAT").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Opened with share mode 0: as long as this handle is open, any other attempt to open the file
    // fails with a sharing violation, even from this same process. It is therefore closed only
    // once the transfer has ended.
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    GuetteurRapport guetteur(Reponse::Entree, true);
    EnvoyerTout();
    CloseHandle(tenu);
    const auto r = guetteur.Resultat();
    ASSERT_TRUE(r.has_value());
    const std::string& t = r->vu.texte;
    EXPECT_EQ(t.rfind("1 fax sur 4 a été déplacé dans Telvio (sous un nouveau nom), les 3 autres sont restés sur la "
                      "disquette A.",
                      0),
              0u)
        << t;
    // Two faxes, the second and the third, share this reason, yet it must appear only once, as the
    // heading of their group.
    EXPECT_EQ(Occurrences(t, "Fichier introuvable sur la disquette A"), 1) << t;
    EXPECT_EQ(Occurrences(t, "Déplacé dans Telvio sous un nouveau nom, le sien y étant déjà pris"), 1) << t;
    EXPECT_EQ(Occurrences(t, "Fichier utilisé par un autre programme : fermez"), 1) << t;
    for (const char* ligne : {"Emetteur 002, 03/03/04 10:20, FAX00002.DAT", "Emetteur 003, 04/03/04 10:20, FAX00003.DAT",
                              "Emetteur 004, 05/03/04 10:20, FAX00004.DAT",
                              "Emetteur 001, 02/03/04 10:20, FAX00001.DAT, devenu FAX00002.DAT"})
        EXPECT_EQ(Occurrences(t, ligne), 1) << ligne << " in: " << t;
    // The new name holds the first fax's image, not the one its number would suggest.
    EXPECT_EQ(LireOctets(fax.Recus() + "FAX00002.DAT"), ContenuImage("FAX00001.DAT"));

    // The clipboard gets the whole report, lines as Windows writes them.
    EXPECT_EQ(r->copieClavier.rfind("1 fax sur 4 a été déplacé", 0), 0u) << r->copieClavier;
    // A blank line separates the opening sentence from the first group.
    EXPECT_NE(r->copieClavier.find("\r\n\r\nFichier introuvable sur la disquette A"), std::string::npos);
    EXPECT_NE(r->copieClavier.find("devenu FAX00002.DAT"), std::string::npos);
    EXPECT_EQ(r->copieBouton, r->copieClavier);
}

TEST_F(RapportFenetre, FloppyPulledPartWayIsSaidOnceAndNoOtherFaxIsTried) {
    std::vector<FaxRecu> fiches;
    for (int i = 1; i <= 6; ++i)
        fiches.push_back(Fax(i));
    fax.Remplir(fiches);
    ChoisirExport();
    // Slows the transfer down, so that the loop below can see the second fax announced and pull
    // the floppy before all six are done.
    Avancement::ralentir = [] { Sleep(40); };
    // Holding a value means the floppy is out; reset puts it back.
    std::optional<SansDisquette> retiree;
    GuetteurRapport guetteur(Reponse::Entree, false);
    SelectionnerLigne(fenetre.Liste(), -1, true);
    Pomper(&fenetre);
    fenetre.BtnEnvoyerClick();
    ASSERT_TRUE(Attendre(
        [&] {
            // Pulled once only, when the second fax is announced. The first has gone by then,
            // which is why the report must give between 1 and 5 faxes copied.
            if (!retiree && WindowText(fenetre.PanneauAvancement().Texte()).rfind("Fax 2 sur", 0) == 0)
                retiree.emplace();
            // The wait has to keep handling the window's messages, since the window runs on this
            // same thread.
            PomperPendant(10);
            return !fenetre.TransfertEnCours();
        },
        30s));
    const auto r = guetteur.Resultat();
    // The floppy goes back in before its journal is read below to count what really reached it.
    retiree.reset();
    ASSERT_TRUE(r.has_value());
    const std::string& t = r->vu.texte;
    EXPECT_TRUE(std::regex_search(t, std::regex("^Transfert interrompu : [1-5] fax sur 6 (a|ont) été copiés?, "))) << t;
    EXPECT_EQ(Occurrences(t, "La disquette a été retirée ou ne répond plus : remettez-la puis relancez le transfert "
                             "des fax restés."),
              1)
        << t;
    EXPECT_EQ(Occurrences(t, "introuvable"), 0) << "no fax-by-fax error: " << t;
    // The prefix matches "Emetteur 001" to "Emetteur 006", one match for each of the six faxes.
    EXPECT_EQ(Occurrences(t, "Emetteur 00"), 6) << "every fax named once, gone or left";
    // The faxes that stayed stay chosen, with what to do first.
    const auto copies = FichesDe(LireOctets(A("Recu.jrn"))).size();
    const auto choisies = static_cast<std::size_t>(SendMessageA(fenetre.Liste(), LVM_GETSELECTEDCOUNT, 0, 0));
    // How many went depends on timing, so the expected number comes from the floppy's journal:
    // with 2 entries there, 4 faxes must still be selected.
    EXPECT_EQ(choisies, 6 - copies);
    EXPECT_TRUE(std::regex_search(BandeAJour(), std::regex(" ; " + std::to_string(choisies) +
                                                           " fax restent? choisis? : remettez la disquette puis "
                                                           "appuyez sur Copier$")))
        << Bande();
}

// A failed switch leaves no send button under another direction's caption; both directions
// stay open, and the one that works brings the button back.
// Each side's second line speaks of that side: a floppy or a disk without a journal simply holds
// no fax, and only a journal missing from the fax program's folder names that folder.
TEST_F(RapportFenetre, AJournalMissingIsToldForTheSideItIsMissingFrom) {
    struct Cas {
        const char* quoi;
        bool importer;
        std::string message;
    };
    const Cas cas[] = {
        {"import from a blank floppy", true,
         "Fichier journal inaccessible\nLa disquette A ne contient aucun fax (pas de fichier Recu.jrn) : si elle "
         "devait en contenir, vérifiez que c'est la bonne, puis recommencez."},
        {"export from a fax folder without its journal", false,
         "Fichier journal inaccessible\nLe fichier " + fax.Journal() +
             " n'existe pas : vérifiez que le programme de fax est bien installé dans " + fax.Chemin() +
             ", puis recommencez."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        // Both sides are emptied for each case, so neither has a journal and only the chosen
        // direction decides which message comes.
        ViderDisquette();
        ViderDossier(fax.Chemin());
        const auto vus = Choisir(c.importer ? fenetre.BtnImport() : fenetre.BtnExport());
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].texte, c.message);
        EXPECT_EQ(vus[0].texte.find("dossier du programme de fax"), std::string::npos);
    }
}

TEST_F(RapportFenetre, FailedSwitchDisablesTheSendButtonUntilADirectionLoads) {
    struct Cas {
        const char* quoi;
        bool exportDabord;
        std::string message;
    };
    const Cas cas[] = {
        {"export, then import with no floppy", true,
         "Fichier journal inaccessible\nIl n'y a pas de disquette dans le lecteur A : insérez-la, puis recommencez."},
        {"import, then export while the fax program holds its journal", false,
         "Fichier journal inaccessible\nLe fichier est ouvert par un autre programme : fermez ce programme (le "
         "programme de fax peut-être), puis recommencez."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        ViderDisquette();
        ViderDossier(fax.Chemin());
        // Each side gets a journal with a fax, so the first direction loads whichever it is, and
        // only the obstacle set up later makes the second one fail.
        fax.Remplir({Fax(1)});
        EcrireOctets(A("Recu.jrn"), OctetsJournal({Fax(2)}));
        EcrireOctets(A("FAX00002.DAT"), "image");
        SpeedButton& premier = c.exportDabord ? fenetre.BtnExport() : fenetre.BtnImport();
        SpeedButton& second = c.exportDabord ? fenetre.BtnImport() : fenetre.BtnExport();
        const std::string legende = c.exportDabord ? "Copier de C: vers A:" : "Déplacer de A: vers C:";
        ASSERT_TRUE(Choisir(premier).empty());
        SelectionnerLigne(fenetre.Liste(), 0, true);
        ASSERT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer()));

        std::vector<DialogueVu> vus;
        {
            // The obstacle lasts for this block only. Leaving it puts the floppy back or has
            // already released the journal, so both journals can be read further down and the
            // first direction can load again.
            std::optional<SansDisquette> sans;
            HANDLE tenu = INVALID_HANDLE_VALUE;
            if (c.exportDabord)
                sans.emplace();
            else
                tenu = CreateFileA(fax.Journal().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            vus = Choisir(second);
            if (tenu != INVALID_HANDLE_VALUE)
                CloseHandle(tenu);
        }
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].texte, c.message);
        SelectionnerLigne(fenetre.Liste(), -1, true);
        EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer()));
        EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Envoyer sur ...");
        EXPECT_TRUE(fenetre.BtnExport().Enabled());
        EXPECT_TRUE(fenetre.BtnImport().Enabled());
        // No direction listed, none shown down: the window says one thing.
        EXPECT_FALSE(fenetre.BtnExport().Down());
        EXPECT_FALSE(fenetre.BtnImport().Down());
        EXPECT_EQ(BandeAJour(), "Choisissez Exporter (Ctrl+E) ou Importer (Ctrl+I).");
        const std::string disquette = LireOctets(A("Recu.jrn"));
        const std::string local = LireOctets(fax.Journal());
        // Calls the handler directly, past the disabled button, to show that the handler itself
        // refuses when no direction is loaded.
        fenetre.BtnEnvoyerClick(); // as a click that got through would
        EXPECT_FALSE(fenetre.TransfertEnCours()) << "the button does nothing meanwhile";
        EXPECT_EQ(LireOctets(A("Recu.jrn")), disquette);
        EXPECT_EQ(LireOctets(fax.Journal()), local);

        ASSERT_TRUE(Choisir(premier).empty()) << "back to the direction that worked";
        EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), legende);
        EXPECT_TRUE(premier.Down());
        EXPECT_FALSE(second.Down());
        SelectionnerLigne(fenetre.Liste(), 0, true);
        EXPECT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer()));
    }
}

TEST_F(RapportFenetre, TargetJournalThatCannotBeOpenedIsToldWithItsCauseAndRemedy) {
    struct Cas {
        const char* quoi;
        std::string remede;
    };
    const Cas cas[] = {
        {"no disk", "Il n'y a pas de disquette dans le lecteur A : insérez-la, puis recommencez."},
        {"journal read-only",
         "Windows refuse l'écriture sur la disquette A : le fichier est en lecture seule ou le disque protégé en "
         "écriture ; ôtez cette protection, puis recommencez."},
        {"journal held", "Le fichier est ouvert par un autre programme : fermez ce programme, puis recommencez."},
    };
    fax.Remplir({Fax(1)});
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        // The direction is chosen and the row selected before the obstacle is put in place, so it
        // is the send that meets it, not the listing.
        ViderDisquette();
        ChoisirExport();
        SelectionnerLigne(fenetre.Liste(), 0, true);
        std::optional<SansDisquette> sans;
        HANDLE tenu = INVALID_HANDLE_VALUE;
        const std::string journal = A("Recu.jrn");
        // Wrapped in a std::string because quoi is a plain pointer: == on it would compare
        // addresses, not text.
        if (std::string(c.quoi) == "no disk")
            sans.emplace();
        else {
            // An empty journal has to exist first, for there to be a file to mark read-only or to
            // hold open.
            EcrireOctets(journal, "");
            if (std::string(c.quoi) == "journal read-only")
                SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_READONLY);
            else
                tenu = CreateFileA(journal.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        }
        GuetteurDialogues guetteur({Reponse::Entree});
        fenetre.BtnEnvoyerClick();
        EXPECT_TRUE(AttendreFinTransfert()) << "the refusal comes as the transfer's end";
        const auto vus = guetteur.Resultats();
        if (tenu != INVALID_HANDLE_VALUE)
            CloseHandle(tenu);
        // Windows does not delete a read-only file, so the attribute comes off before the next
        // case empties the floppy. Where there is no journal the call just fails, and its result
        // is not used.
        SetFileAttributesA(journal.c_str(), FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].texte, "Ajout à A:\\Recu.jrn impossible\n" + c.remede);
        EXPECT_FALSE(fenetre.TransfertEnCours());
    }
}

} // namespace
