#include "app/controls/BitButton.h"

#include "app/controls/Accessible.h"
#include "app/controls/ButtonFace.h"
#include "app/controls/CommonControls.h"
#include "app/controls/WindowText.h"

void BitButton::Create(HWND parent, int id, RECT place, const std::string& caption, Glyph glyph) {
    glyph_ = std::move(glyph);
    handle_ = CreateWindowExA(0, "BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                              place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    MakeButtonAccessible(handle_);
    // The standard button tells its owner nothing of the mouse passing over it.
    ::Subclass(handle_, Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
    theme_.Open(handle_);
}

void BitButton::SetPicture(Glyph glyph) {
    glyph_ = std::move(glyph);
    InvalidateRect(handle_, nullptr, TRUE);
}

const BitButton* BitButton::Of(HWND button) {
    return reinterpret_cast<const BitButton*>(GetWindowLongPtrA(button, GWLP_USERDATA));
}

LRESULT CALLBACK BitButton::Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<BitButton*>(data);
    switch (message) {
    case WM_MOUSEMOVE:
        self->hot_.Set(hwnd, true);
        break;
    case WM_MOUSELEAVE:
        self->hot_.Set(hwnd, false);
        break;
    case WM_THEMECHANGED:
        self->theme_.Open(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_NCDESTROY:
        self->theme_.Close();
        RemoveSubclass(hwnd, Subclass, 0);
        break;
    }
    return DefaultSubclassProc(hwnd, message, wParam, lParam);
}

void BitButton::Draw(const DRAWITEMSTRUCT& item) {
    const BitButton* self = Of(item.hwndItem);
    if (!self)
        return;
    RECT face = item.rcItem;
    if (self->theme_)
        self->DrawThemed(item);
    else
        self->DrawClassic(item, face);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = face;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(item.hDC, &focus);
    }
}

void BitButton::DrawThemed(const DRAWITEMSTRUCT& item) const {
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    const int etat = PushButtonState({.enabled = enabled,
                                      .pressed = (item.itemState & ODS_SELECTED) != 0,
                                      .hot = static_cast<bool>(hot_),
                                      .defaulted = (item.itemState & ODS_FOCUS) != 0});
    theme_.DrawFace(item.hDC, item.rcItem, etat);
    DrawGlyphAndCaption(item.hDC, item.rcItem, glyph_, WindowText(item.hwndItem), enabled, false,
                        theme_.TextColour(etat));
}

void BitButton::DrawClassic(const DRAWITEMSTRUCT& item, RECT& face) const {
    const bool enfonce = (item.itemState & ODS_SELECTED) != 0;
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (enfonce ? DFCS_PUSHED : 0));
    DrawGlyphAndCaption(item.hDC, face, glyph_, WindowText(item.hwndItem), enabled, enfonce);
}
