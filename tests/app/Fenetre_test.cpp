// The main window: its layout, the list, the speed-button group and the transfer button's
// enabled state.

#include "app/window/UE_Tramel.h"
#include "app/resource.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// The journal's order (1, 3, 2 March) is neither the oldest nor the newest first, so a list that
// was never sorted cannot pass for a sorted one. The file numbers follow the dates.
std::vector<FaxRecu> TroisFax() {
    return {FaireFiche({.emetteur = "Martin", .date = "01/03/04", .fichier = "FAX00001.DAT"}, 1),
            FaireFiche({.emetteur = "Durand", .date = "03/03/04", .fichier = "FAX00003.DAT"}, 2),
            FaireFiche({.emetteur = "Petit", .date = "02/03/04", .fichier = "FAX00002.DAT"}, 3)};
}

// The floppy is emptied and the fax folder filled before the window opens on it. The base's
// TearDown destroys the window before the member fax goes.
class Fenetre : public AvecFenetre {
protected:
    void SetUp() override {
        ViderDisquette();
        fax.Remplir(TroisFax());
        OuvrirFenetre(fax.Chemin());
    }
    // A click on a speed button as the mouse makes it: pressed and released over it.
    // A direction's button then waits for its journal to be listed.
    void CliquerBouton(SpeedButton& bouton) {
        // The point lies well inside a button 113 wide and 25 high.
        Cliquer(bouton.Handle(), 10, 10);
        EXPECT_TRUE(AttendreLecture());
    }

    DossierFax fax;
};

// The sizes are literal pixels and hold on a 96-dpi screen only. The test looks at the window
// before any direction is chosen.
TEST_F(Fenetre, StartsWithItsDesignedLayoutAndInitialState) {
    EXPECT_EQ(WindowText(fenetre.Handle()), "Export et Import de fax pour TELVIO");
    RECT client;
    GetClientRect(fenetre.Handle(), &client);
    EXPECT_EQ(client.right, 751);
    EXPECT_EQ(client.bottom, 353);
    const LONG style = GetWindowLongA(fenetre.Handle(), GWL_STYLE);
    // The mask keeps only the bits that matter here: a border that resizes, the system menu and
    // both size boxes.
    EXPECT_EQ(style & (WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    EXPECT_NE(GetClassLongPtrA(fenetre.Handle(), GCLP_HICON), 0u) << "the program's icon";

    RECT panel = PlaceDansParent(fenetre.Panel1());
    EXPECT_EQ(panel.top, 0);
    EXPECT_EQ(panel.bottom, 57);
    EXPECT_EQ(panel.right - panel.left, 751);
    RECT liste = PlaceDansParent(fenetre.Liste());
    // The list begins at the very line where the band ends, 57, and fills the rest of the client
    // area down to 353.
    EXPECT_EQ(liste.top, 57);
    EXPECT_EQ(liste.bottom, 353);
    EXPECT_EQ(liste.right - liste.left, 751);

    struct Attendu {
        HWND bouton;
        int gauche, largeur;
        const char* legende;
    };
    // The buttons stand 15 apart: 16 + 113 = 129 and the next at 144, 144 + 113 = 257 then 272,
    // 272 + 153 = 425 then 440. The last ends at 585, inside the 751 of the band.
    for (const Attendu& a : {Attendu{fenetre.BtnExport().Handle(), 16, 113, "Exporter"},
                             Attendu{fenetre.BtnImport().Handle(), 144, 113, "Importer"},
                             Attendu{fenetre.BtnEnvoyer(), 272, 153, "Envoyer sur ..."},
                             Attendu{fenetre.BtnStartFax(), 440, 145, "Quitter et lancer Telvio"}}) {
        RECT r = PlaceDansParent(a.bouton);
        EXPECT_EQ(r.left, a.gauche) << a.legende;
        EXPECT_EQ(r.right - r.left, a.largeur) << a.legende;
        EXPECT_EQ(r.top, 16) << a.legende;
        EXPECT_EQ(r.bottom - r.top, 25) << a.legende;
        EXPECT_EQ(WindowText(a.bouton), a.legende);
    }

    EXPECT_EQ(LignesAffichees(), 0);
    // Nothing is listed yet, so nothing can be selected to send, whereas the hand-off to the fax
    // program needs no selection.
    EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer()));
    EXPECT_TRUE(IsWindowEnabled(fenetre.BtnStartFax()));
    EXPECT_TRUE(fenetre.BtnExport().Enabled());
    EXPECT_TRUE(fenetre.BtnImport().Enabled());
    EXPECT_FALSE(fenetre.BtnExport().Down());
    EXPECT_FALSE(fenetre.BtnImport().Down());

    // Tab order: the list, the two directions as one stop (Exporter's before a choice), then the
    // panel's transfer and hand-off buttons.
    EXPECT_EQ(GetWindow(fenetre.Handle(), GW_CHILD), fenetre.Liste());
    EXPECT_EQ(GetNextDlgTabItem(fenetre.Handle(), fenetre.Liste(), FALSE), fenetre.BtnExport().Handle());
    EXPECT_EQ(GetNextDlgTabItem(fenetre.Handle(), fenetre.BtnExport().Handle(), FALSE), fenetre.BtnStartFax())
        << "one stop for the pair; the disabled transfer button is skipped";
    // With both buttons in the tab order, the pair would cost two presses of Tab.
    EXPECT_EQ(GetWindowLongA(fenetre.BtnImport().Handle(), GWL_STYLE) & WS_TABSTOP, 0);
}

TEST_F(Fenetre, ListShowsElevenColumnsWithTheirCaptionsAndWidths) {
    // In the order of the columns, since the loop compares by index. The widths add up to 747, so
    // all the columns fit in the list's 751 without scrolling.
    const std::vector<std::pair<std::string, int>> attendues = {
        {"Emetteur", 120}, {"Date", 58},   {"Heure", 55},   {"Fichier", 90}, {"Pages", 22},    {"Duree", 56},
        {"Etat", 45},      {"Résol.", 45}, {"Vitesse", 46}, {"Taille", 60},  {"Remarque", 150}};
    HWND entete = reinterpret_cast<HWND>(SendMessageA(fenetre.Liste(), LVM_GETHEADER, 0, 0));
    // Stops the test here if the count differs, before columns are read that do not exist.
    ASSERT_EQ(SendMessageA(entete, HDM_GETITEMCOUNT, 0, 0), 11);
    for (int i = 0; i < 11; ++i) {
        char texte[64] = "";
        LVCOLUMNA c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        c.pszText = texte;
        c.cchTextMax = sizeof texte;
        ASSERT_TRUE(SendMessageA(fenetre.Liste(), LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&c)));
        EXPECT_EQ(texte, attendues[i].first);
        EXPECT_EQ(c.cx, attendues[i].second);
        // fmt can carry other bits than the alignment, for a sort arrow or an image, hence the
        // mask.
        EXPECT_EQ(c.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    }
    const LONG style = GetWindowLongA(fenetre.Liste(), GWL_STYLE);
    // LVS_SINGLESEL and LVS_EDITLABELS are in the mask but not in the expected value: several rows
    // can be selected and no text can be edited in place. LVS_SHOWSELALWAYS keeps the selection
    // visible when the focus moves to a button.
    EXPECT_EQ(style & (LVS_TYPEMASK | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_EDITLABELS),
              LVS_REPORT | LVS_SHOWSELALWAYS);
    const auto etendu = SendMessageA(fenetre.Liste(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_EQ(etendu & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
}

TEST_F(Fenetre, ExportListsTheFaxesNewestFirstWithTheirTexts) {
    CliquerBouton(fenetre.BtnExport());
    ASSERT_EQ(LignesAffichees(), 3);
    // Journal order would give Martin, Durand, Petit; by date, 3 March comes first, then 2 March,
    // then 1 March.
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 0, 0), "Durand");
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 1, 0), "Petit");
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 2, 0), "Martin");
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 0, 1), "03/03/04");
    // A second column of the same row shows that the whole record moved with its sender in the
    // sort.
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 0, 3), "FAX00003.DAT");
    EXPECT_EQ(TexteCellule(fenetre.Liste(), 0, 8), "14400");
    EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Copier de C: vers A:");
    // The chosen direction's button is down and disabled, so only the other direction can be
    // chosen next.
    EXPECT_FALSE(fenetre.BtnExport().Enabled());
    EXPECT_TRUE(fenetre.BtnImport().Enabled());
    EXPECT_TRUE(fenetre.BtnExport().Down());
}

TEST_F(Fenetre, TransferButtonFollowsTheSelection) {
    CliquerBouton(fenetre.BtnExport());
    ASSERT_EQ(LignesAffichees(), 3);
    // Listing selects no row by itself, so the transfer button stays disabled until the user picks
    // one.
    EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer()));

    SelectionnerLigne(fenetre.Liste(), 1, true);
    EXPECT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer()));
    // Removing the last selected row must disable the button again, not only the first selection
    // enable it.
    SelectionnerLigne(fenetre.Liste(), 1, false);
    EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer()));

    // A range selection of an owner-data list arrives as one notice for many rows.
    SelectionnerLigne(fenetre.Liste(), -1, true);
    // Confirms that -1 reached all three rows, so that the button's state below really answers a
    // change of many rows.
    EXPECT_EQ(SendMessageA(fenetre.Liste(), LVM_GETSELECTEDCOUNT, 0, 0), 3);
    EXPECT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer()));
    SelectionnerLigne(fenetre.Liste(), -1, false);
    EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer()));

    // A reload empties the selection and the button follows.
    SelectionnerLigne(fenetre.Liste(), 0, true);
    // The reload proves something only if the button was enabled just before it.
    ASSERT_TRUE(IsWindowEnabled(fenetre.BtnEnvoyer()));
    // Set up before the click: the error box opens while CliquerBouton is waiting for the reading,
    // and that wait ends only once the box is answered.
    GuetteurDialogues guetteur({Reponse::Entree});
    CliquerBouton(fenetre.BtnImport()); // no journal on the floppy
    ASSERT_EQ(guetteur.Resultats().size(), 1u);
    EXPECT_EQ(LignesAffichees(), 0);
    EXPECT_FALSE(IsWindowEnabled(fenetre.BtnEnvoyer()));
}

TEST_F(Fenetre, SpeedButtonsFormOneExclusiveGroup) {
    ViderDisquette();
    // Releasing the mouse outside the button does nothing.
    SendMessageA(fenetre.BtnImport().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    // x = 500 is far beyond the button's width of 113, so the press at 10 is released outside and
    // counts as no click.
    SendMessageA(fenetre.BtnImport().Handle(), WM_LBUTTONUP, 0, MAKELPARAM(500, 10));
    EXPECT_FALSE(fenetre.BtnImport().Down());

    // Import with no journal on the floppy fails: the button comes up again, as the band and the
    // send button say no direction is listed, stays enabled, and a click on it runs its handler again.
    for (int essai = 0; essai < 2; ++essai) {
        // A new watcher for each round, so that the count below covers this click alone.
        GuetteurDialogues guetteur({Reponse::Entree});
        CliquerBouton(fenetre.BtnImport());
        auto vus = guetteur.Resultats();
        ASSERT_EQ(vus.size(), 1u) << "click " << essai;
        // rfind from position 0 matches only at the start, so just the title line is fixed here
        // and the cause after it may vary.
        EXPECT_EQ(vus[0].texte.rfind("Fichier journal inaccessible\n", 0), 0u) << vus[0].texte;
        EXPECT_FALSE(fenetre.BtnImport().Down());
        EXPECT_TRUE(fenetre.BtnImport().Enabled());
        EXPECT_FALSE(fenetre.BtnExport().Down());
        EXPECT_EQ(WindowText(fenetre.BtnEnvoyer()), "Envoyer sur ...");
        // The failed direction remains the current one with its source path, although both buttons
        // are up and the caption names no drive.
        EXPECT_EQ(fenetre.DirectionCourante().JournalSource, "A:\\Recu.jrn");
    }

    // Choosing the other direction after the failures shows that they left the group usable.
    CliquerBouton(fenetre.BtnExport());
    EXPECT_TRUE(fenetre.BtnExport().Down());
    EXPECT_FALSE(fenetre.BtnImport().Down());
    EXPECT_FALSE(fenetre.BtnExport().Enabled());
    EXPECT_TRUE(fenetre.BtnImport().Enabled());
    // The button disables itself when chosen; the focus left on a disabled window would make the
    // keyboard dead.
    EXPECT_EQ(GetFocus() == fenetre.BtnExport().Handle(), false);
}

TEST_F(Fenetre, ResizingKeepsThePanelAndItsButtons) {
    RECT avant = PlaceDansParent(fenetre.BtnStartFax());
    // 1000 by 600 is the outer frame, borders included, so the checks below compare with the
    // client area read back rather than with constants. SWP_NOMOVE makes the two zeros before the
    // size count for nothing.
    SetWindowPos(fenetre.Handle(), nullptr, 0, 0, 1000, 600, SWP_NOMOVE | SWP_NOZORDER);
    Pomper();
    RECT client;
    GetClientRect(fenetre.Handle(), &client);
    RECT panel = PlaceDansParent(fenetre.Panel1());
    RECT liste = PlaceDansParent(fenetre.Liste());
    // The band keeps its height and only widens; the list takes all the added height.
    EXPECT_EQ(panel.bottom - panel.top, 57);
    EXPECT_EQ(panel.right, client.right);
    EXPECT_EQ(liste.top, 57);
    EXPECT_EQ(liste.bottom, client.bottom);
    EXPECT_EQ(liste.right, client.right);
    RECT apres = PlaceDansParent(fenetre.BtnStartFax());
    // There is more room than the band was drawn for, so its buttons neither move nor stretch.
    EXPECT_TRUE(EqualRect(&avant, &apres));
}

TEST_F(Fenetre, ClosingReleasesTheRowsAndStartsNothing) {
    CliquerBouton(fenetre.BtnExport());
    ASSERT_EQ(fenetre.Lignes().size(), 3u);
    // Removed first, so that a file of that name found at the end can only come from the closing.
    DeleteFileA((fax.Chemin() + "Telvio.lancement").c_str());
    SendMessageA(fenetre.Handle(), WM_CLOSE, 0, 0);
    Pomper();
    EXPECT_FALSE(IsWindow(fenetre.Handle()));
    // The C++ object outlives its window, so its rows can still be read here and must have been
    // released by the closing.
    EXPECT_TRUE(fenetre.Lignes().empty());
    EXPECT_FALSE(Existe(fax.Chemin() + "Telvio.lancement"));
}

} // namespace
