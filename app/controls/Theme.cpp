#include "app/controls/Theme.h"

#include <vsstyle.h>
#include <vssym32.h>

namespace {

bool HighContrast() {
    HIGHCONTRASTA hc{sizeof hc, 0, nullptr};
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

} // namespace

void ButtonTheme::Open(HWND button) {
    Close();
    // A program may keep its controls classic while the frame is themed (SetThemeAppProperties).
    if (IsAppThemed() && (GetThemeAppProperties() & STAP_ALLOW_CONTROLS) && !HighContrast())
        theme_ = OpenThemeData(button, L"BUTTON");
}

void ButtonTheme::Close() {
    if (theme_)
        CloseThemeData(theme_);
    theme_ = nullptr;
}

void ButtonTheme::DrawFace(HDC dc, const RECT& face, int state) const {
    // The rounded corners of the part let the band's face colour show through.
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    DrawThemeBackground(theme_, dc, BP_PUSHBUTTON, state, &face, nullptr);
}

COLORREF ButtonTheme::TextColour(int state) const {
    COLORREF couleur = 0;
    if (SUCCEEDED(GetThemeColor(theme_, BP_PUSHBUTTON, state, TMT_TEXTCOLOR, &couleur)))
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
