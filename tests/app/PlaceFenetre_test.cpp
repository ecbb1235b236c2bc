// The window keeps its place between runs: position, size, maximised state and the columns'
// widths, at the density it opens at, and wholly within the screen's work area.

#include "app/system/Densite.h"
#include "app/window/Place.h"
#include "tests/app/Bureau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// Checks the round trip of a saved place, from one window's closing to the next one's opening, and
// the arithmetic behind it. The table-driven window tests write a place with SauverPlace, build a
// T_EcrPrin and compare the frame Windows reports with the one expected; the last test calls
// CadreSurMoniteur directly, with no window. Monitor queries go through two replaceable function
// pointers, MoniteurDuCadre and InfosMoniteur, which one test swaps for a pretend pair of
// monitors. They outlast a test, so the teardown puts the real functions back.
class PlaceEntreDeuxLancements : public AvecFenetreBureau {
protected:
    void TearDown() override {
        MoniteurDuCadre = MonitorFromRect;
        InfosMoniteur = GetMonitorInfoA;
        AvecFenetre::TearDown();
        // Comes after the base has ended the window, so that a place saved on the way out does not
        // reach the next test.
        OublierReglages();
    }
    // Closes the window as the user does and starts a second one, as the next run would.
    void Rouvrir(T_EcrPrin& suivante) {
        // The first window must be wholly gone before the second is built, or the second could
        // read settings the first has yet to write. The ASSERT below leaves only this helper when
        // it fails: the calling test goes on.
        SendMessageA(fenetre.Handle(), WM_CLOSE, 0, 0);
        Pomper();
        ASSERT_EQ(fenetre.Handle(), nullptr);
        suivante.Creer();
        suivante.Afficher(SW_SHOWNORMAL);
        Pomper();
    }
    static int Largeur(HWND liste, int colonne) {
        return static_cast<int>(SendMessageA(liste, LVM_GETCOLUMNWIDTH, colonne, 0));
    }
    DossierFax fax;
};

TEST_F(PlaceEntreDeuxLancements, PositionSizeAndColumnWidthsComeBackAtTheNextStart) {
    OuvrirFenetre(fax.Chemin());
    SetWindowPos(fenetre.Handle(), nullptr, 130, 90, 700, 420, SWP_NOZORDER);
    SendMessageA(fenetre.Liste(), LVM_SETCOLUMNWIDTH, 0, 211);
    SendMessageA(fenetre.Liste(), LVM_SETCOLUMNWIDTH, 10, 77);
    RECT avant;
    GetWindowRect(fenetre.Handle(), &avant);
    // Column 3 is left alone, to show that an untouched width comes back as well as the two
    // changed ones.
    const int autre = Largeur(fenetre.Liste(), 3);

    T_EcrPrin suivante;
    Rouvrir(suivante);
    RECT apres;
    GetWindowRect(suivante.Handle(), &apres);
    EXPECT_EQ(apres.left, avant.left);
    EXPECT_EQ(apres.top, avant.top);
    EXPECT_EQ(apres.right, avant.right);
    EXPECT_EQ(apres.bottom, avant.bottom);
    EXPECT_FALSE(IsZoomed(suivante.Handle()));
    EXPECT_EQ(Largeur(suivante.Liste(), 0), 211);
    EXPECT_EQ(Largeur(suivante.Liste(), 10), 77);
    EXPECT_EQ(Largeur(suivante.Liste(), 3), autre);
}

TEST_F(PlaceEntreDeuxLancements, AMaximisedWindowOpensMaximisedAndRestoresToItsNormalPlace) {
    OuvrirFenetre(fax.Chemin());
    SetWindowPos(fenetre.Handle(), nullptr, 60, 50, 640, 380, SWP_NOZORDER);
    // The normal frame is set before maximising, so the test can tell a saved normal place, 640 by
    // 380 at 60, 50, from a saved maximised rectangle.
    ShowWindow(fenetre.Handle(), SW_MAXIMIZE);
    Pomper();
    ASSERT_TRUE(IsZoomed(fenetre.Handle()));

    T_EcrPrin suivante;
    Rouvrir(suivante);
    EXPECT_TRUE(IsZoomed(suivante.Handle()));
    ShowWindow(suivante.Handle(), SW_RESTORE);
    Pomper();
    RECT r;
    GetWindowRect(suivante.Handle(), &r);
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 380);
}

TEST_F(PlaceEntreDeuxLancements, ASavedPlaceComesBackAtTheDensityOfTodayAndOnTheScreen) {
    const int dpi = DpiFenetre(nullptr);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    RECT travail;
    // The rows with fixed numbers take for granted a work area of at least 1024 by 768 that the
    // frame at x = 400 overruns: that frame ends at 1424 across and 868 down.
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &travail, 0));
    struct Cas {
        const char* quoi;
        PlaceFenetre place;
        int largeur, hauteur, colonne0; // at today's density
        // Only the first two rows pass false: their frames fit once scaled, so they must not be
        // moved.
        bool centree = true;            // refitted: centred in the work area
    };
    auto place = [](RECT cadre, int dpiSauve, int colonne0) {
        PlaceFenetre p;
        p.cadre = cadre;
        p.dpi = dpiSauve;
        // Widths are kept as at 96 dpi, whatever density the frame was saved at: 150 shows as 150
        // at 96 dpi and as 225 at 144. The other columns get a plain 40, since only column 0 is
        // checked.
        p.colonnes96.fill(40);
        p.colonnes96[0] = colonne0;
        return p;
    };
    // The frame's size is scaled by today's density over the saved one: 1400 by 800 saved at twice
    // the density becomes 700 by 400. In the 150 % row, 1536 by 1152 becomes 1024 by 768, so
    // fitting before scaling would trim a window that had no need of it.
    const Cas cas[] = {
        {"sur l'écran", place({100, 100, 800, 500}, dpi, 150), 700, 400, MulDiv(150, dpi, 96), false},
        {"sauvée au double de la densité", place({100, 100, 100 + 2 * 700, 100 + 2 * 400}, 2 * dpi, 150), 700, 400,
         MulDiv(150, dpi, 96), false},
        {"hors de l'écran, à droite et en bas", place({cx + 500, cy + 300, cx + 1200, cy + 700}, dpi, 90), 700, 400,
         MulDiv(90, dpi, 96)},
        {"hors de l'écran, à gauche et en haut", place({-3000, -2000, -2300, -1600}, dpi, 90), 700, 400,
         MulDiv(90, dpi, 96)},
        {"hors de l'écran et plus haute que lui", place({cx + 500, cy + 300, cx + 1200, 3 * cy + 300}, dpi, 90), 700,
         static_cast<int>(travail.bottom - travail.top), MulDiv(90, dpi, 96)},
        // Partly on the screen: its right end, with the caption's buttons, would be out of reach.
        {"1024 x 768 à x = 400, dépassant à droite", place({400, 100, 1424, 868}, dpi, 90), 1024, 768,
         MulDiv(90, dpi, 96)},
        {"plus large et plus haute que l'écran", place({-100, -50, cx + 300, cy + 200}, dpi, 90),
         static_cast<int>(travail.right - travail.left), static_cast<int>(travail.bottom - travail.top),
         MulDiv(90, dpi, 96)},
        // Scaled first, then fitted: at today's density it fits the screen, once moved.
        {"sauvée à une densité de 150 %, plus large que l'écran tant qu'elle n'est pas ramenée",
         place({600, 100, 600 + 1536, 100 + 1152}, dpi * 3 / 2, 150), 1024, 768, MulDiv(150, dpi, 96)},
        {"agrandie, sauvée plus grande que l'écran",
         [&] {
             auto p = place({-100, -50, cx + 300, cy + 200}, dpi, 90);
             p.agrandie = true;
             return p;
         }(),
         static_cast<int>(travail.right - travail.left), static_cast<int>(travail.bottom - travail.top),
         MulDiv(90, dpi, 96)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        // Written before the window is built, in the role of an earlier run.
        SauverPlace(c.place);
        T_EcrPrin t;
        ReglerCheminFax(fax.Chemin());
        t.Creer();
        t.Afficher(SW_SHOWNORMAL);
        Pomper();
        EXPECT_EQ(IsZoomed(t.Handle()) != FALSE, c.place.agrandie);
        if (c.place.agrandie) { // its normal frame, fitted as well
            // While maximised, the window's rectangle says nothing of the normal frame, so it is
            // restored before being measured.
            ShowWindow(t.Handle(), SW_RESTORE);
            Pomper();
        }
        RECT r;
        GetWindowRect(t.Handle(), &r);
        EXPECT_EQ(r.right - r.left, c.largeur);
        EXPECT_EQ(r.bottom - r.top, c.hauteur);
        // With MONITOR_DEFAULTTONULL the call gives null when the frame touches no monitor, where
        // the other flags would name one anyway.
        EXPECT_NE(MonitorFromRect(&r, MONITOR_DEFAULTTONULL), nullptr) << "no monitor shows the window";
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, cx);
        EXPECT_LE(r.bottom, cy);
        EXPECT_TRUE(r.left >= travail.left && r.top >= travail.top && r.right <= travail.right &&
                    r.bottom <= travail.bottom)
            << "outside the work area: " << r.left << "," << r.top << " " << r.right << "," << r.bottom;
        if (c.centree) {
            // One pixel of difference is allowed for an odd remainder: 700 in a work area of 1281
            // leaves 581, shared as 290 and 291.
            EXPECT_NEAR(r.left - travail.left, travail.right - r.right, 1) << "centred across";
            EXPECT_NEAR(r.top - travail.top, travail.bottom - r.bottom, 1) << "centred down";
        } else {
            // The expected left is the saved one counted from the work area's edge: 100 stays 100
            // when the area starts at 0, and would be 140 if it started at 40.
            EXPECT_EQ(r.left, c.place.cadre.left + travail.left) << "a frame that fits stays where it was";
        }
        EXPECT_EQ(Largeur(t.Liste(), 0), c.colonne0);
        DestroyWindow(t.Handle());
        Pomper();
    }
}

// Two monitors side by side, played over Wine's one screen: its left half is the primary
// monitor (Windows' own handle), its right half a second one.
struct DeuxMoniteurs {
    static inline HMONITOR principal = nullptr;
    // A made-up handle that Windows does not know: only Infos can describe it, so the two function
    // pointers have to be replaced together.
    static inline const HMONITOR second = reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(0x5EC0));
    static inline RECT ecrans[2]{}, travails[2]{};

    static int Rang(HMONITOR m) { return m == principal ? 0 : m == second ? 1 : -1; }
    // As Windows answers: the monitor the frame overlaps most, else the nearest or the primary.
    static HMONITOR WINAPI DuCadre(LPCRECT cadre, DWORD defaut) {
        long long recouvre[2], distance[2];
        for (int i = 0; i < 2; ++i) {
            const RECT& e = ecrans[i];
            const long long l = std::min(cadre->right, e.right) - std::max(cadre->left, e.left);
            const long long h = std::min(cadre->bottom, e.bottom) - std::max(cadre->top, e.top);
            // Both extents must be positive before they are multiplied: a frame apart on both
            // axes, with -200 and -100, would otherwise count as an overlap of 20000.
            recouvre[i] = l > 0 && h > 0 ? l * h : 0;
            // The gap on an axis is 0 where frame and monitor overlap on it. Squared distances are
            // enough to compare, and no root is taken.
            const long long dx = std::max({0L, e.left - cadre->right, cadre->left - e.right});
            const long long dy = std::max({0L, e.top - cadre->bottom, cadre->top - e.bottom});
            distance[i] = dx * dx + dy * dy;
        }
        if (recouvre[0] > 0 || recouvre[1] > 0)
            return recouvre[0] >= recouvre[1] ? principal : second;
        // Reached only when neither monitor is overlapped. A tie goes to the primary, here as for
        // the overlap above.
        if (defaut == MONITOR_DEFAULTTONEAREST)
            return distance[0] <= distance[1] ? principal : second;
        return defaut == MONITOR_DEFAULTTOPRIMARY ? principal : nullptr;
    }
    static BOOL WINAPI Infos(HMONITOR m, LPMONITORINFO infos) {
        const int i = Rang(m);
        // Refuses a handle that is neither of the two, and a structure whose cbSize was not filled
        // in, as Windows requires of the caller.
        if (i < 0 || infos->cbSize < sizeof(MONITORINFO))
            return FALSE;
        infos->rcMonitor = ecrans[i];
        infos->rcWork = travails[i];
        infos->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
        return TRUE;
    }
};

// Saved off every monitor (one unplugged, or the arrangement changed), the window comes back
// on the monitor nearest to where it was, fitted into its work area.
TEST_F(PlaceEntreDeuxLancements, AFrameSavedOffBothOfTwoMonitorsComesBackOnTheNearest) {
    const int dpi = DpiFenetre(nullptr);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    RECT travail;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &travail, 0));
    const int milieu = cx / 2;
    const POINT origine{0, 0};
    DeuxMoniteurs::principal = MonitorFromPoint(origine, MONITOR_DEFAULTTOPRIMARY);
    DeuxMoniteurs::ecrans[0] = {0, 0, milieu, cy};
    DeuxMoniteurs::ecrans[1] = {milieu, 0, cx, cy};
    DeuxMoniteurs::travails[0] = {travail.left, travail.top, milieu, travail.bottom};
    DeuxMoniteurs::travails[1] = {milieu, travail.top, travail.right, travail.bottom};
    // Swapped in once the real screen has been measured. The fixture's teardown undoes it, even
    // when an ASSERT below ends the test early.
    MoniteurDuCadre = DeuxMoniteurs::DuCadre;
    InfosMoniteur = DeuxMoniteurs::Infos;
    constexpr int L = 400, H = 300; // the frame, smaller than either monitor
    // A frame wider than the first work area would be trimmed, and the expected rectangles, which
    // keep L whole, would no longer hold.
    ASSERT_LT(L, milieu - travail.left);
    struct Cas {
        const char* quoi;
        RECT cadre;   // saved, off both monitors
        RECT attendu; // on the screen
    };
    // Brought back whole, it is centred in that monitor's work area.
    const auto centre = [&](const RECT& t) {
        // For a work area from 512 to 1024 the left is 512 + (512 - 400) / 2 = 568, and the right
        // 968.
        const int g = t.left + (t.right - t.left - L) / 2, h = t.top + (t.bottom - t.top - H) / 2;
        return RECT{g, h, g + L, h + H};
    };
    // The second row separates true distance from a mere guess: the frame lies 500 below both
    // monitors, but also 60 to the right of the first, so 250000 against 253600 picks the second.
    const Cas cas[] = {
        {"à droite du second", {cx + 200, 100, cx + 200 + L, 100 + H}, centre(DeuxMoniteurs::travails[1])},
        {"sous le second, près du premier",
         {milieu + 60, cy + 500, milieu + 60 + L, cy + 500 + H},
         centre(DeuxMoniteurs::travails[1])},
        {"à gauche du premier", {-900, 120, -900 + L, 120 + H}, centre(DeuxMoniteurs::travails[0])},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        PlaceFenetre place;
        place.cadre = c.cadre;
        // Saved at today's density, the frame is not scaled, so only the choice of monitor and the
        // centring are under test.
        place.dpi = dpi;
        SauverPlace(place);
        T_EcrPrin t;
        ReglerCheminFax(fax.Chemin());
        t.Creer();
        t.Afficher(SW_SHOWNORMAL);
        Pomper();
        RECT r;
        GetWindowRect(t.Handle(), &r);
        EXPECT_EQ(r.left, c.attendu.left);
        EXPECT_EQ(r.top, c.attendu.top);
        EXPECT_EQ(r.right, c.attendu.right);
        EXPECT_EQ(r.bottom, c.attendu.bottom);
        DestroyWindow(t.Handle());
        Pomper();
    }
}

TEST(PlaceSurMoniteur, AFrameIsScaledToTheMonitorsDensityThenFittedAndCentredInItsWorkArea) {
    struct Cas {
        const char* quoi;
        RECT cadre;
        int dpiSauve;
        // The work area, then the density of the monitor.
        Moniteur moniteur;
        RECT attendu;
    };
    // Scaling changes the size and leaves the top left corner: 800 by 500 at 96 becomes 1000 by
    // 625 at 120, still at 100, 100. On the small screen, 1024 by 768 grows to 1536 by 1152 at
    // 144, and is cut to the work area's 1024 by 728.
    const Cas cas[] = {
        {"sauvée à 96, montrée à 120", {100, 100, 900, 600}, 96, {{0, 0, 1280, 984}, 120}, {100, 100, 1100, 725}},
        {"sauvée à 96, montrée à 144 sur un petit écran",
         {400, 100, 1424, 868},
         96,
         {{0, 0, 1024, 728}, 144},
         {0, 0, 1024, 728}},
        {"sauvée à 144, montrée à 96", {300, 200, 1836, 1352}, 144, {{0, 0, 1280, 984}, 96}, {128, 108, 1152, 876}},
        {"sauvée à 120, montrée à 96, à gauche de l'écran",
         {-500, -300, 500, 450},
         120,
         {{0, 0, 1280, 984}, 96},
         {240, 192, 1040, 792}},
        {"1024 x 768 à x = 400 sur un écran plus petit",
         {400, 100, 1424, 868},
         96,
         {{0, 0, 1024, 738}, 96},
         {0, 0, 1024, 738}},
        {"dépassant en bas à droite d'un second écran",
         {2000, 500, 2800, 1100},
         120,
         {{1280, 0, 2560, 1024}, 120},
         {1520, 212, 2320, 812}},
        {"dépassant à gauche d'un écran à gauche du principal",
         {-1500, 100, -700, 600},
         96,
         {{-1024, 0, 0, 738}, 96},
         {-912, 119, -112, 619}},
        {"déjà dans l'écran", {10, 20, 810, 520}, 96, {{0, 0, 1280, 984}, 96}, {10, 20, 810, 520}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        // A frame that sticks out on one side is centred on both axes. At -1500, 100 on the
        // monitor left of the primary, only the left is out, yet the top moves too, from 100 to
        // (738 - 500) / 2 = 119.
        const RECT r = CadreSurMoniteur(c.cadre, c.dpiSauve, c.moniteur);
        EXPECT_EQ(r.left, c.attendu.left);
        EXPECT_EQ(r.top, c.attendu.top);
        EXPECT_EQ(r.right, c.attendu.right);
        EXPECT_EQ(r.bottom, c.attendu.bottom);
    }
}

} // namespace
