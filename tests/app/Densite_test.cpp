// The window on screens of any density: moved to a monitor of another scale, it takes the
// frame Windows suggests and lays out everything again at that scale.

#include "app/system/Densite.h"
#include "app/controls/BitButton.h"
#include "tests/app/Ecran.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// What depends on the density, read back from the controls.
struct Releve {
    std::vector<std::pair<std::string, RECT>> places;
    std::vector<int> colonnes;
    std::vector<LONG> polices; // height of the font of the list and of each button
    std::vector<std::pair<std::string, SIZE>> images;
};

LONG HauteurPolice(HWND controle) {
    LOGFONTA lf{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(controle, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf.lfHeight;
}

SIZE Taille(const Glyph& image) {
    return SIZE{image.Width(), image.Height()};
}

class Densite : public AvecFenetre {
protected:
    void SetUp() override {
        fax.Remplir({});
        OuvrirFenetre(fax.Chemin());
    }

    Releve Relever() {
        Releve r;
        RECT client{};
        GetClientRect(fenetre.Handle(), &client);
        r.places = {{"client", client},
                    {"Panel1", PlaceDansParent(fenetre.Panel1())},
                    {"Liste", PlaceDansParent(fenetre.Liste())},
                    {"Exporter", PlaceDansParent(fenetre.BtnExport().Handle())},
                    {"Importer", PlaceDansParent(fenetre.BtnImport().Handle())},
                    {"Envoyer", PlaceDansParent(fenetre.BtnEnvoyer())},
                    {"Telvio", PlaceDansParent(fenetre.BtnStartFax())},
                    {"Resume", PlaceDansParent(fenetre.PanneauSommaire().Ligne())},
                    {"Texte", PlaceDansParent(fenetre.PanneauAvancement().Texte())},
                    {"Barre", PlaceDansParent(fenetre.PanneauAvancement().Barre())},
                    {"Arreter", PlaceDansParent(fenetre.PanneauAvancement().BtnArreter())}};
        for (int i = 0; i < FaxRecu::NbColonnes; ++i)
            r.colonnes.push_back(static_cast<int>(SendMessageA(fenetre.Liste(), LVM_GETCOLUMNWIDTH, i, 0)));
        for (HWND c : {fenetre.Liste(), fenetre.BtnExport().Handle(), fenetre.BtnImport().Handle(),
                       fenetre.BtnEnvoyer(), fenetre.BtnStartFax(), fenetre.PanneauSommaire().Ligne(),
                       fenetre.PanneauAvancement().BtnArreter()})
            r.polices.push_back(HauteurPolice(c));
        r.images = {{"Exporter", Taille(fenetre.BtnExport().Picture())},
                    {"Importer", Taille(fenetre.BtnImport().Picture())},
                    {"Telvio", Taille(BitButton::Of(fenetre.BtnStartFax())->Picture())}};
        return r;
    }

    DossierFax fax;
};

TEST_F(Densite, EverythingIsLaidOutAgainAtTheNewScale) {
    const Releve a96 = Relever();
    ASSERT_EQ(a96.places[0].second.right, 751) << "the tests run on a 96-dpi screen";
    for (const auto& [nom, place] : a96.places)
        ASSERT_FALSE(IsRectEmpty(&place)) << nom << " is placed at all"; // zero scales to zero

    struct Cas {
        int dpi;
        SIZE direction, telvio; // the pictures drawn for that density
    };
    // 160 dpi takes the pictures of 144, the nearest drawn (the whole window at 192 would not fit
    // the test's screen); 120 dpi, halfway between 96 and 144, the larger ones. Back to 96 last:
    // the round trip gives the first layout back.
    for (const Cas& cas : {Cas{144, {72, 24}, {24, 24}}, Cas{160, {72, 24}, {24, 24}}, Cas{120, {72, 24}, {24, 24}},
                           Cas{96, {48, 16}, {16, 16}}}) {
        SCOPED_TRACE("dpi " + std::to_string(cas.dpi));
        ChangerDensite(cas.dpi);
        const Releve r = Relever();
        for (std::size_t i = 0; i < r.places.size(); ++i) {
            const RECT& avant = a96.places[i].second;
            const RECT& apres = r.places[i].second;
            SCOPED_TRACE(r.places[i].first);
            EXPECT_EQ(apres.left, Echelle(avant.left, cas.dpi));
            EXPECT_EQ(apres.top, Echelle(avant.top, cas.dpi));
            EXPECT_EQ(apres.right, Echelle(avant.right, cas.dpi));
            EXPECT_EQ(apres.bottom, Echelle(avant.bottom, cas.dpi));
        }
        for (std::size_t i = 0; i < r.colonnes.size(); ++i)
            EXPECT_EQ(r.colonnes[i], Echelle(a96.colonnes[i], cas.dpi)) << "column " << i;
        for (LONG hauteur : r.polices)
            EXPECT_EQ(hauteur, -MulDiv(8, cas.dpi, 72)) << "8 points at this density";
        for (std::size_t i = 0; i < r.images.size(); ++i) {
            const SIZE attendue = i < 2 ? cas.direction : cas.telvio;
            EXPECT_EQ(r.images[i].second.cx, attendue.cx) << r.images[i].first;
            EXPECT_EQ(r.images[i].second.cy, attendue.cy) << r.images[i].first;
        }
    }
}

// A frame that keeps its size on the new monitor sends no WM_SIZE: the band is laid out at the
// new scale all the same, its heights scaled, its widths squeezed into the same width.
TEST_F(Densite, AFrameThatKeepsItsSizeStillGetsTheBandAtTheNewScale) {
    const Releve a96 = Relever();
    RECT cadre;
    GetWindowRect(fenetre.Handle(), &cadre);
    SendMessageA(fenetre.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&cadre));
    Pomper();
    const Releve r = Relever();
    ASSERT_EQ(r.places[0].second.right, a96.places[0].second.right) << "the client area kept its width";
    for (std::size_t i = 1; i < r.places.size(); ++i) {
        SCOPED_TRACE(r.places[i].first);
        EXPECT_EQ(r.places[i].second.top, Echelle(a96.places[i].second.top, 144));
        if (r.places[i].first != "Liste") { // the list takes what the band leaves
            EXPECT_EQ(r.places[i].second.bottom, Echelle(a96.places[i].second.bottom, 144));
        }
    }
}

// At 150 % on a 1024 x 768 screen the window is narrower than the band was drawn for: the band
// is laid out again for the width it has, its disk list wholly visible, and a line too long
// for it ends with "…" and shows whole in its tooltip (its window text, which a screen reader
// reads, stays whole). A window made wider again gets the band as drawn.
TEST_F(Densite, TheBandFitsTheWidthItGetsAt150PercentOnA1024x768Screen) {
    ChangerDensite(144);
    const RECT tel = PlaceDansParent(fenetre.Disques().Liste());
    for (int largeur : {1024, 640}) {
        SCOPED_TRACE("window " + std::to_string(largeur) + " wide");
        SetWindowPos(fenetre.Handle(), nullptr, 0, 0, largeur, 768, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        Pomper();
        RECT panel;
        GetClientRect(fenetre.Panel1(), &panel);
        ASSERT_LT(panel.right, Echelle(751, 144)) << "narrower than drawn";
        // Left to right as drawn, none past the band's right edge, none cut.
        const std::vector<std::pair<const char*, HWND>> ordre = {
            {"Exporter", fenetre.BtnExport().Handle()}, {"Importer", fenetre.BtnImport().Handle()},
            {"Envoyer", fenetre.BtnEnvoyer()},          {"Telvio", fenetre.BtnStartFax()},
            {"Disque :", fenetre.Disques().Legende()},  {"disques", fenetre.Disques().Liste()}};
        LONG bord = 0;
        for (const auto& [nom, h] : ordre) {
            const RECT r = PlaceDansParent(h);
            EXPECT_GE(r.left, bord) << nom;
            EXPECT_GT(r.right, r.left) << nom;
            EXPECT_LE(r.right, panel.right) << nom;
            bord = r.right;
        }
        const RECT liste = PlaceDansParent(fenetre.Disques().Liste());
        EXPECT_EQ(liste.top, tel.top) << "heights keep the density";
        const RECT resume = PlaceDansParent(fenetre.PanneauSommaire().Ligne());
        EXPECT_LE(resume.right, panel.right);
        EXPECT_GE(resume.right, panel.right - Echelle(16, 144)) << "the line takes the band's width";
    }
    // A line too long for the band, as a transfer's news with its advice can be.
    ChoisirExport();
    Pomper();
    const std::string court = WindowText(fenetre.PanneauSommaire().Ligne());
    SetWindowPos(fenetre.Handle(), nullptr, 0, 0, 1024, 768, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Pomper();
    EXPECT_EQ(fenetre.Infobulles().Texte(fenetre.PanneauSommaire().Ligne()), "") << "fits: no tooltip. " << court;
    SetWindowPos(fenetre.Handle(), nullptr, 0, 0, 300, 768, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Pomper();
    EXPECT_EQ(fenetre.Infobulles().Texte(fenetre.PanneauSommaire().Ligne()), court) << "too long: whole in the tooltip";
    EXPECT_EQ(WindowText(fenetre.PanneauSommaire().Ligne()), court) << "whole for a screen reader";
    EXPECT_NE(GetWindowLongA(fenetre.PanneauSommaire().Ligne(), GWL_STYLE) & SS_ENDELLIPSIS, 0) << "drawn ending with …";
    SetWindowPos(fenetre.Handle(), nullptr, 0, 0, 1400, 768, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Pomper();
    EXPECT_EQ(fenetre.Infobulles().Texte(fenetre.PanneauSommaire().Ligne()), "");
    EXPECT_EQ(PlaceDansParent(fenetre.Disques().Liste()).right, tel.right) << "as drawn when there is room";
}

TEST_F(Densite, AColumnTheUserResizedKeepsItsWidthScaled) {
    HWND liste = fenetre.Liste();
    SendMessageA(liste, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(200, 0));
    struct Cas {
        int dpi, emetteur, date; // the sender's column as resized, the date's as designed
    };
    for (const Cas& cas : {Cas{144, 300, 87}, Cas{192, 400, 116}, Cas{96, 200, 58}}) {
        ChangerDensite(cas.dpi);
        EXPECT_EQ(SendMessageA(liste, LVM_GETCOLUMNWIDTH, 0, 0), cas.emetteur) << cas.dpi << " dpi";
        EXPECT_EQ(SendMessageA(liste, LVM_GETCOLUMNWIDTH, 1, 0), cas.date) << cas.dpi << " dpi";
    }
}

TEST(ImagesParDensite, EachDensityTakesTheNearestDrawnPictureAndTheLargerOneHalfway) {
    struct Cas {
        int dpi, dessinee;
        const char* nom;
    };
    // 125 % lies halfway between 100 and 150 %, 175 % between 150 and 200 %.
    for (const Cas& cas :
         {Cas{72, 96, "BTNEXPORT"}, Cas{96, 96, "BTNEXPORT"}, Cas{108, 96, "BTNEXPORT"}, Cas{119, 96, "BTNEXPORT"},
          Cas{120, 144, "BTNEXPORT_144"}, Cas{144, 144, "BTNEXPORT_144"}, Cas{167, 144, "BTNEXPORT_144"},
          Cas{168, 192, "BTNEXPORT_192"}, Cas{192, 192, "BTNEXPORT_192"}, Cas{240, 192, "BTNEXPORT_192"},
          Cas{288, 192, "BTNEXPORT_192"}}) {
        EXPECT_EQ(DensiteDessinee(cas.dpi), cas.dessinee) << cas.dpi << " dpi";
        EXPECT_EQ(NomImage("BTNEXPORT", cas.dpi), cas.nom) << cas.dpi << " dpi";
    }
}

TEST(ImagesParDensite, EveryPictureExistsAtEachDrawnDensity) {
    // A picture missing at one density would leave its button bare on those screens.
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (const char* nom : {"BTNEXPORT", "BTNIMPORT", "BTNSTARTFAX"}) {
        SCOPED_TRACE(nom);
        const Glyph a96 = ImagePourDensite(instance, nom, 96);
        const Glyph a144 = ImagePourDensite(instance, nom, 144);
        const Glyph a192 = ImagePourDensite(instance, nom, 192);
        ASSERT_FALSE(a96.Empty());
        EXPECT_EQ(a144.Width(), a96.Width() * 3 / 2);
        EXPECT_EQ(a144.Height(), a96.Height() * 3 / 2);
        EXPECT_EQ(a192.Width(), a96.Width() * 2);
        EXPECT_EQ(a192.Height(), a96.Height() * 2);
    }
}

TEST(ImagesParDensite, TheIconHoldsASizeForEachCommonDensity) {
    // Windows picks the icon size nearest to what it needs; a size missing would be stretched.
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC trouve = FindResourceA(module, "MAINICON", MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
    ASSERT_NE(trouve, nullptr);
    const auto* groupe = static_cast<const BYTE*>(LockResource(LoadResource(module, trouve)));
    ASSERT_NE(groupe, nullptr);
    // GRPICONDIR: reserved, type, count (16 bits each), then 14-byte entries starting with width, height.
    const int nombre = groupe[4] | groupe[5] << 8;
    std::vector<int> tailles;
    for (int i = 0; i < nombre; ++i) {
        const BYTE* entree = groupe + 6 + 14 * i;
        EXPECT_EQ(entree[0], entree[1]) << "square";
        tailles.push_back(entree[0]);
    }
    EXPECT_EQ(tailles, (std::vector<int>{16, 24, 32, 48, 64}));
}

} // namespace
