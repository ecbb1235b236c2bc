#include "app/controls/SpeedButton.h"

#include "app/controls/Accessible.h"
#include "app/controls/ButtonFace.h"
#include "app/controls/Gdi.h"
#include "app/controls/WindowText.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char NomClasse[] = "TramelSpeedButton";

// Checkerboard of face and highlight on which a button that is down is drawn.
GdiObject<HBRUSH> DamierBrosse() {
    static const WORD motif[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    GdiObject<HBITMAP> bitmap(CreateBitmap(8, 8, 1, 1, motif));
    return GdiObject<HBRUSH>(CreatePatternBrush(bitmap.Get()));
}

// EnumChildWindows calls a WINAPI function, which a lambda is not in a 32-bit program: this one
// hands each child to the lambda given as the parameter.
template <class Visite> BOOL CALLBACK ChaqueEnfant(HWND enfant, LPARAM param) {
    return (*reinterpret_cast<Visite*>(param))(enfant);
}

struct Groupe {
    HWND parent;
    int group;
    HWND except;
};

} // namespace

void SpeedButton::Register(HINSTANCE instance) {
    WNDCLASSA classe{};
    classe.style = CS_HREDRAW | CS_VREDRAW;
    classe.lpfnWndProc = Procedure;
    classe.hInstance = instance;
    classe.hCursor = LoadCursor(nullptr, IDC_ARROW);
    classe.lpszClassName = NomClasse;
    RegisterClassA(&classe);
}

void SpeedButton::Create(HWND parent, int id, RECT place, const std::string& caption, Glyph glyph, int group) {
    glyph_ = std::move(glyph);
    group_ = group;
    CreateWindowExA(0, NomClasse, caption.c_str(), WS_CHILD | WS_VISIBLE, place.left, place.top,
                    place.right - place.left, place.bottom - place.top, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), this);
}

void SpeedButton::SetPicture(Glyph glyph) {
    glyph_ = std::move(glyph);
    InvalidateRect(handle_, nullptr, TRUE);
}

void SpeedButton::SetDown(bool down) {
    if (down_ == down)
        return;
    down_ = down;
    InvalidateRect(handle_, nullptr, TRUE);
}

LRESULT CALLBACK SpeedButton::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<SpeedButton*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->handle_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<SpeedButton*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT SpeedButton::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        theme_.Open(handle_);
        return 0;
    case WM_THEMECHANGED:
        theme_.Open(handle_);
        InvalidateRect(handle_, nullptr, TRUE);
        return 0;
    case WM_DESTROY:
        theme_.Close();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        Paint(BeginPaint(handle_, &ps));
        EndPaint(handle_, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: // drawn into another device context: a bitmap, a magnifier
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(handle_, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_ENABLE:
        pressed_ = false;
        InvalidateRect(handle_, nullptr, TRUE);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(handle_, message, wParam, lParam);
        InvalidateRect(handle_, nullptr, TRUE);
        return r;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_MOUSELEAVE:
    case WM_CAPTURECHANGED:
        Mouse(message, lParam);
        return 0;
    case BM_CLICK: // lets tests and accessibility tools click it as they would a button
        Click();
        return 0;
    case BM_GETSTATE:
        return down_ ? BST_PUSHED : 0;
    case WM_GETDLGCODE: // a button for Enter; the arrows are its own, to move within its group
        return DLGC_BUTTON | DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(handle_, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        if (Key(wParam, lParam))
            return 0;
        break;
    case WM_GETOBJECT:
        return AnswerGetObject(handle_, wParam, lParam);
    }
    return DefWindowProcA(handle_, message, wParam, lParam);
}

// Pressed by the left button, released over the button to click it, as a push button is;
// hot while the mouse is over it.
void SpeedButton::Mouse(UINT message, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        pressed_ = hovering_ = true;
        SetCapture(handle_);
        InvalidateRect(handle_, nullptr, TRUE);
        break;
    case WM_MOUSEMOVE:
        hot_.Set(handle_, true);
        if (pressed_ && hovering_ != MouseInside(lParam)) {
            hovering_ = !hovering_;
            InvalidateRect(handle_, nullptr, TRUE);
        }
        break;
    case WM_LBUTTONUP:
        if (pressed_) {
            pressed_ = false;
            ReleaseCapture();
            InvalidateRect(handle_, nullptr, TRUE);
            if (MouseInside(lParam))
                Click();
        }
        break;
    case WM_MOUSELEAVE:
        hot_.Set(handle_, false);
        break;
    case WM_CAPTURECHANGED:
        pressed_ = false;
        InvalidateRect(handle_, nullptr, TRUE);
        break;
    }
}

// Space clicks (once, not on the key's repeats); the arrows move to the group's other button.
bool SpeedButton::Key(WPARAM key, LPARAM lParam) {
    if (key == VK_SPACE && (lParam & (1L << 30)) == 0) {
        Click();
        return true;
    }
    if (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN) {
        if (HWND voisin = Neighbour(key == VK_RIGHT || key == VK_DOWN))
            SetFocus(voisin);
        return true;
    }
    return false;
}

bool SpeedButton::MouseInside(LPARAM lParam) const {
    RECT client;
    GetClientRect(handle_, &client);
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&client, p) != FALSE;
}

void SpeedButton::Click() {
    if (!Enabled())
        return;
    if (group_ != 0) {
        Groupe g{GetParent(handle_), group_, handle_};
        auto visite = [&g](HWND enfant) -> BOOL {
            char classe[64];
            GetClassNameA(enfant, classe, sizeof classe);
            if (enfant != g.except && GetParent(enfant) == g.parent && lstrcmpA(classe, NomClasse) == 0) {
                auto* autre = reinterpret_cast<SpeedButton*>(GetWindowLongPtrA(enfant, GWLP_USERDATA));
                if (autre && autre->group_ == g.group)
                    autre->SetDown(false);
            }
            return TRUE;
        };
        EnumChildWindows(g.parent, &ChaqueEnfant<decltype(visite)>, reinterpret_cast<LPARAM>(&visite));
        SetDown(true);
    }
    UpdateWindow(handle_);
    SendMessageA(GetParent(handle_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle_), BN_CLICKED),
                 reinterpret_cast<LPARAM>(handle_));
}

HWND SpeedButton::Neighbour(bool forward) const {
    if (group_ == 0)
        return nullptr;
    // The parent's children in creation order: the ones of this group that can take the focus.
    std::vector<HWND> membres;
    const HWND parent = GetParent(handle_);
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char classe[64];
        GetClassNameA(h, classe, sizeof classe);
        if (lstrcmpA(classe, NomClasse) != 0)
            continue;
        auto* autre = reinterpret_cast<SpeedButton*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        if (autre && autre->group_ == group_ && (h == handle_ || (IsWindowEnabled(h) && IsWindowVisible(h))))
            membres.push_back(h);
    }
    const auto ici = std::find(membres.begin(), membres.end(), handle_);
    if (membres.size() < 2 || ici == membres.end())
        return nullptr;
    const std::size_t i = static_cast<std::size_t>(ici - membres.begin());
    return membres[(i + (forward ? 1 : membres.size() - 1)) % membres.size()];
}

void SpeedButton::Paint(HDC dc) {
    RECT face;
    GetClientRect(handle_, &face);
    SelectedObject police(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    if (theme_)
        PaintThemed(dc, face, Enabled());
    else
        PaintClassic(dc, face, Enabled());
    if (GetFocus() == handle_) {
        RECT cadre = face;
        InflateRect(&cadre, -4, -4);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        DrawFocusRect(dc, &cadre);
    }
}

void SpeedButton::PaintThemed(HDC dc, const RECT& face, bool enabled) {
    const int etat = PushButtonState(
        {.enabled = enabled, .down = down_, .pressed = pressed_ && hovering_, .hot = static_cast<bool>(hot_)});
    theme_.DrawFace(dc, face, etat);
    // The chosen direction cannot be clicked again but reads as chosen, not as unavailable.
    const bool vif = enabled || down_;
    DrawGlyphAndCaption(dc, face, glyph_, WindowText(handle_), vif, false,
                        theme_.TextColour(vif ? etat : PushButtonState({.enabled = false})));
}

void SpeedButton::PaintClassic(HDC dc, const RECT& face, bool enabled) {
    const bool enfonce = enabled && (down_ || (pressed_ && hovering_));
    if (enabled && down_) {
        GdiObject<HBRUSH> damier = DamierBrosse();
        SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
        SetBkColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        FillRect(dc, &face, damier.Get());
    } else {
        FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    }
    RECT bord = face;
    DrawEdge(dc, &bord, enfonce ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    DrawGlyphAndCaption(dc, face, glyph_, WindowText(handle_), enabled, enfonce);
}
