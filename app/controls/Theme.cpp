#include "app/controls/Theme.h"

#include "app/controls/SystemLibrary.h"

#include <vsstyle.h>
#include <vssym32.h>

namespace {

// UxTheme bound on first use from the system folder (SystemLibrary.h says why); without it,
// or on a Windows without visual styles, the buttons are drawn classic.
struct FonctionsTheme {
    decltype(&IsAppThemed) isAppThemed = SystemFunction<decltype(&IsAppThemed)>("uxtheme.dll", "IsAppThemed");
    decltype(&GetThemeAppProperties) getThemeAppProperties =
        SystemFunction<decltype(&GetThemeAppProperties)>("uxtheme.dll", "GetThemeAppProperties");
    decltype(&OpenThemeData) openThemeData = SystemFunction<decltype(&OpenThemeData)>("uxtheme.dll", "OpenThemeData");
    decltype(&CloseThemeData) closeThemeData =
        SystemFunction<decltype(&CloseThemeData)>("uxtheme.dll", "CloseThemeData");
    decltype(&DrawThemeBackground) drawThemeBackground =
        SystemFunction<decltype(&DrawThemeBackground)>("uxtheme.dll", "DrawThemeBackground");
    decltype(&GetThemeColor) getThemeColor = SystemFunction<decltype(&GetThemeColor)>("uxtheme.dll", "GetThemeColor");

    bool Completes() const {
        return isAppThemed && getThemeAppProperties && openThemeData && closeThemeData && drawThemeBackground &&
               getThemeColor;
    }
};

const FonctionsTheme& Ux() {
    static const FonctionsTheme fonctions;
    return fonctions;
}

bool HighContrast() {
    HIGHCONTRASTA hc{sizeof hc, 0, nullptr};
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

} // namespace

void ButtonTheme::Open(HWND button) {
    Close();
    // A program may keep its controls classic while the frame is themed (SetThemeAppProperties).
    const FonctionsTheme& ux = Ux();
    if (ux.Completes() && ux.isAppThemed() && (ux.getThemeAppProperties() & STAP_ALLOW_CONTROLS) && !HighContrast())
        theme_ = ux.openThemeData(button, L"BUTTON");
}

void ButtonTheme::Close() {
    if (theme_)
        Ux().closeThemeData(theme_);
    theme_ = nullptr;
}

void ButtonTheme::DrawFace(HDC dc, const RECT& face, int state) const {
    // The rounded corners of the part let the band's face colour show through.
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    Ux().drawThemeBackground(theme_, dc, BP_PUSHBUTTON, state, &face, nullptr);
}

COLORREF ButtonTheme::TextColour(int state) const {
    COLORREF couleur = 0;
    if (SUCCEEDED(Ux().getThemeColor(theme_, BP_PUSHBUTTON, state, TMT_TEXTCOLOR, &couleur)))
        return couleur;
    return GetSysColor(state == PBS_DISABLED ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
}

int PushButtonState(const ButtonLook& look) {
    if (look.down || (look.enabled && look.pressed))
        return PBS_PRESSED;
    if (!look.enabled)
        return PBS_DISABLED;
    if (look.hot)
        return PBS_HOT;
    return look.defaulted ? PBS_DEFAULTED : PBS_NORMAL;
}

void HotState::Set(HWND button, bool hot) {
    if (hot_ == hot)
        return;
    hot_ = hot;
    if (hot) {
        TRACKMOUSEEVENT suivi{sizeof suivi, TME_LEAVE, button, 0};
        TrackMouseEvent(&suivi);
    }
    InvalidateRect(button, nullptr, FALSE);
}
