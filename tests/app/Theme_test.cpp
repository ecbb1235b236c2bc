// The four buttons in the system's look: the theme's push button where visual styles are on
// (Wine's light theme is active in the test prefix), the classic drawing where a button has
// no theme, and the hot look following the mouse.

#include "app/controls/BitButton.h"
#include "app/controls/CommonControls.h"
#include "app/controls/Gdi.h"
#include "tests/app/Ecran.h"

#include <gtest/gtest.h>
#include <uxtheme.h>
#include <vsstyle.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A button-sized 32-bit bitmap to draw into, and its pixels.
class Toile {
public:
    // The canvas is built in two stages: the bitmap is made in the body, then selected into dc_,
    // so whatever is drawn through Dc() lands in memory that Bord() can read back.
    explicit Toile(SIZE taille) : taille_(taille), dc_(nullptr) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = taille.cx;
        // A negative height makes the bitmap top-down: row 0 in memory is the top row, which the
        // row numbers used by Bord() rely on.
        bi.bmiHeader.biHeight = -taille.cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        // The pixel memory belongs to the bitmap, so bits_ is valid only as long as image_ lives.
        image_ = GdiObject<HBITMAP>(CreateDIBSection(dc_.Get(), &bi, DIB_RGB_COLORS, &bits_, nullptr, 0));
        choix_.emplace(dc_.Get(), image_.Get());
    }
    HDC Dc() const { return dc_.Get(); }
    RECT Cadre() const { return RECT{0, 0, taille_.cx, taille_.cy}; }
    // The top and bottom edges, three rows each: frame and face, never picture or caption.
    std::vector<DWORD> Bord() const {
        // GDI may batch drawing calls; without the flush, the pixels read directly from memory
        // could predate the last drawing.
        GdiFlush();
        std::vector<DWORD> bord;
        const auto* p = static_cast<const DWORD*>(bits_);
        const int h = taille_.cy;
        // For a button 25 pixels high these are rows 0, 1, 2, 22, 23 and 24; the height must be at
        // least 3, or h - 3 would index before the bitmap. At 32 bits a row has no padding, so y *
        // width + x finds the pixel. The mask drops the fourth byte, which carries no colour and
        // which drawing calls may leave different for the same look.
        for (int y : {0, 1, 2, h - 3, h - 2, h - 1})
            for (int x = 0; x < taille_.cx; ++x)
                bord.push_back(p[static_cast<std::size_t>(y) * taille_.cx + x] & 0xFFFFFF);
        return bord;
    }

private:
    SIZE taille_;
    MemoryDC dc_;
    GdiObject<HBITMAP> image_;
    void* bits_ = nullptr;
    // Optional because the selection can only be made once the constructor has created the bitmap.
    // Declared last, it is destroyed first, before the bitmap and the DC it was built on.
    std::optional<SelectedObject> choix_;
};

SIZE TailleDe(HWND bouton) {
    RECT r;
    GetClientRect(bouton, &r);
    // A client rectangle starts at 0,0, so right and bottom are the width and height.
    return SIZE{r.right, r.bottom};
}

// The button as it draws itself.
std::vector<DWORD> BordDessine(HWND bouton) {
    Toile toile(TailleDe(bouton));
    // The button paints into the canvas's DC instead of the screen, so windows covering it don't
    // matter. The call returns once it has painted, and the pixels can be read at once.
    SendMessageA(bouton, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(toile.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
    return toile.Bord();
}

// The theme's push button in a state, drawn on the band's face colour.
std::vector<DWORD> BordTheme(HWND bouton, int etat) {
    Toile toile(TailleDe(bouton));
    RECT cadre = toile.Cadre();
    // The face goes down first because a themed button can have transparent parts, such as its
    // corners, where the background shows through.
    FillRect(toile.Dc(), &cadre, GetSysColorBrush(COLOR_BTNFACE));
    HTHEME theme = OpenThemeData(bouton, L"BUTTON");
    DrawThemeBackground(theme, toile.Dc(), BP_PUSHBUTTON, etat, &cadre, nullptr);
    CloseThemeData(theme);
    return toile.Bord();
}

// The program's controls kept out of the theme while it lives.
class ControlesSansTheme {
public:
    // avant_ is initialised before this body runs, so it holds the flags as they were. They apply
    // to the whole process, hence the restoration in the destructor. Changing them doesn't notify
    // open windows: the user of this class must send WM_THEMECHANGED.
    ControlesSansTheme() { SetThemeAppProperties(avant_ & ~STAP_ALLOW_CONTROLS); }
    ~ControlesSansTheme() { SetThemeAppProperties(avant_); }
    ControlesSansTheme(const ControlesSansTheme&) = delete;
    ControlesSansTheme& operator=(const ControlesSansTheme&) = delete;

private:
    DWORD avant_ = GetThemeAppProperties();
};

class Apparence : public AvecFenetre {
protected:
    void SetUp() override {
        fax.Remplir({});
        OuvrirFenetre(fax.Chemin());
    }
    // The mouse comes over a button, or leaves it, as Windows reports it.
    static void Survoler(HWND bouton) {
        RECT r;
        GetWindowRect(bouton, &r);
        // The real cursor is placed in screen coordinates and the message carries client ones;
        // both say the mouse is over the button, so a handler checking either gets the same
        // answer.
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(bouton, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    }
    static void Quitter(HWND bouton) {
        SetCursorPos(0, 0);
        SendMessageA(bouton, WM_MOUSELEAVE, 0, 0);
    }

    DossierFax fax;
};

TEST_F(Apparence, ThemedButtonsDrawTheThemesPushButtonInEachState) {
    ASSERT_TRUE(IsThemeActive()) << "the test prefix draws with Wine's light theme";
    // Without these three checks, a button that ignored its state could still match the expected
    // image below.
    ASSERT_NE(BordTheme(fenetre.BtnStartFax(), PBS_NORMAL), BordTheme(fenetre.BtnStartFax(), PBS_HOT))
        << "states that look alike could not be told apart";
    ASSERT_NE(BordTheme(fenetre.BtnStartFax(), PBS_NORMAL), BordTheme(fenetre.BtnStartFax(), PBS_PRESSED));
    ASSERT_NE(BordTheme(fenetre.BtnStartFax(), PBS_NORMAL), BordTheme(fenetre.BtnStartFax(), PBS_DISABLED));

    HWND exporter = fenetre.BtnExport().Handle();
    HWND importer = fenetre.BtnImport().Handle();
    HWND telvio = fenetre.BtnStartFax();
    struct Cas {
        const char* quoi;
        std::function<void()> action;
        HWND bouton;
        int etat;
    };
    // The order matters: the actions run one after another on the same window, and each case
    // starts from the state the previous one left. The mouse leaves after the click so that the
    // pressed look is judged without hovering, and the last case checks that choosing one
    // direction leaves the other at rest.
    const std::vector<Cas> cas = {
        {"a direction at rest", [] {}, exporter, PBS_NORMAL},
        {"the transfer button with nothing selected", [] {}, fenetre.BtnEnvoyer(), PBS_DISABLED},
        {"the mouse over a direction", [&] { Survoler(exporter); }, exporter, PBS_HOT},
        {"the mouse gone", [&] { Quitter(exporter); }, exporter, PBS_NORMAL},
        {"the mouse over the hand-off button", [&] { Survoler(telvio); }, telvio, PBS_HOT},
        {"the mouse gone from it", [&] { Quitter(telvio); }, telvio, PBS_NORMAL},
        {"the chosen direction",
         [&] {
             Cliquer(exporter, 5, 5);
             Quitter(exporter);
         },
         exporter, PBS_PRESSED},
        {"the other direction", [] {}, importer, PBS_NORMAL},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        c.action();
        EXPECT_EQ(BordDessine(c.bouton), BordTheme(c.bouton, c.etat));
    }
    EXPECT_TRUE(fenetre.BtnExport().Themed());
    EXPECT_TRUE(BitButton::Of(telvio)->Themed());
}

TEST_F(Apparence, HotLookFollowsTheMouseOnEveryButton) {
    struct Cas {
        const char* quoi;
        HWND bouton;
        std::function<bool()> chaud;
    };
    // Hot() is asked through a function so that it is read afresh at each step. The transfer
    // button is included although it draws disabled with nothing selected: a sent message reaches
    // it all the same.
    const std::vector<Cas> cas = {
        {"Exporter", fenetre.BtnExport().Handle(), [&] { return fenetre.BtnExport().Hot(); }},
        {"Importer", fenetre.BtnImport().Handle(), [&] { return fenetre.BtnImport().Hot(); }},
        {"Envoyer", fenetre.BtnEnvoyer(), [&] { return BitButton::Of(fenetre.BtnEnvoyer())->Hot(); }},
        {"Telvio", fenetre.BtnStartFax(), [&] { return BitButton::Of(fenetre.BtnStartFax())->Hot(); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_FALSE(c.chaud());
        Survoler(c.bouton);
        EXPECT_TRUE(c.chaud());
        Quitter(c.bouton);
        EXPECT_FALSE(c.chaud());
    }
}

TEST_F(Apparence, AButtonWithoutThemeKeepsTheClassicDrawing) {
    // Controls kept out of the theme, as without visual styles or in high contrast; the
    // theme's change notice makes the buttons look again.
    HWND importer = fenetre.BtnImport().Handle();
    HWND telvio = fenetre.BtnStartFax();
    {
        ControlesSansTheme sansTheme;
        // The notice must come after the flags have changed, since that is when the buttons look
        // for their theme again.
        for (HWND bouton : {importer, telvio})
            SendMessageA(bouton, WM_THEMECHANGED, 0, 0);
        EXPECT_FALSE(fenetre.BtnImport().Themed());
        EXPECT_FALSE(BitButton::Of(telvio)->Themed());

        struct Cas {
            const char* quoi;
            HWND bouton;
            std::function<void(HDC, RECT&)> classique;
        };
        const std::vector<Cas> cas = {
            {"speed button", importer,
             [](HDC dc, RECT& r) {
                 // The raised edge is two pixels thick and leaves the inside untouched, so the
                 // third row compared by Bord() comes from this fill.
                 FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
                 DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
             }},
            {"picture button", telvio, [](HDC dc, RECT& r) { DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH); }},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.quoi);
            // One expected image serves both comparisons, at rest and under the mouse.
            Toile attendu(TailleDe(c.bouton));
            RECT cadre = attendu.Cadre();
            c.classique(attendu.Dc(), cadre);
            EXPECT_EQ(BordDessine(c.bouton), attendu.Bord());
            Survoler(c.bouton);
            EXPECT_EQ(BordDessine(c.bouton), attendu.Bord()) << "no hot look in the classic drawing";
            Quitter(c.bouton);
        }
    }
    // The flags are back once the block ends, but the buttons need a second notice to take up the
    // theme again.
    for (HWND bouton : {importer, telvio})
        SendMessageA(bouton, WM_THEMECHANGED, 0, 0);
    EXPECT_TRUE(fenetre.BtnImport().Themed());
    EXPECT_TRUE(BitButton::Of(telvio)->Themed());
}

UINT vuParSousClasse = 0;
LRESULT CALLBACK SousClasseEssai(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
    // Only the test's own message is recorded; everything, this message included, is passed down
    // the subclass chain so the window keeps working.
    if (m == WM_USER + 7)
        vuParSousClasse = m;
    return DefaultSubclassProc(h, m, w, l);
}

// The common controls are bound at run time, never named in the import table: the manifest's
// version 6 from the side-by-side store, whose subclass functions the buttons use.
TEST(ControlesCommuns, AreVersionSixFromTheSideBySideStore) {
    ASSERT_TRUE(InitCommonControlsAtRunTime(ICC_STANDARD_CLASSES));
    const HMODULE module = CommonControlsModule();
    ASSERT_NE(module, nullptr);
    char chemin[MAX_PATH] = "";
    ASSERT_GT(GetModuleFileNameA(module, chemin, sizeof chemin), 0u);
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, sizeof windows);
    // The closing backslash keeps a folder whose name merely begins with winsxs from matching.
    const std::string magasin = std::string(windows) + "\\winsxs\\";
    // Only the start of the module's path is compared, ignoring case: with Windows in C:\Windows,
    // the first 18 characters must be C:\Windows\winsxs\.
    EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, chemin, static_cast<int>(magasin.size()),
                             magasin.c_str(), static_cast<int>(magasin.size())),
              CSTR_EQUAL)
        << chemin;
    EXPECT_NE(GetProcAddress(module, "SetWindowSubclass"), nullptr) << "version 6 exports it by name";

    // A window subclassed through it gets its messages first.
    vuParSousClasse = 0;
    const HWND fenetre = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(fenetre, nullptr);
    const SUBCLASSPROC procedure = &SousClasseEssai;
    ASSERT_TRUE(Subclass(fenetre, procedure, 1, 0));
    SendMessageA(fenetre, WM_USER + 7, 0, 0);
    EXPECT_EQ(vuParSousClasse, static_cast<UINT>(WM_USER + 7));
    // The procedure and the id 1 together identify the subclass, so both must match those given
    // when it was installed; it is removed while the window still exists.
    EXPECT_TRUE(RemoveSubclass(fenetre, procedure, 1));
    DestroyWindow(fenetre);
}

} // namespace
