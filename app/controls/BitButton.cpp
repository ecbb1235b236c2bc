#include "app/controls/BitButton.h"

#include "app/controls/Accessible.h"
#include "app/controls/ButtonFace.h"
#include "app/controls/WindowText.h"

void BitButton::Create(HWND parent, int id, RECT place, const std::string& caption, Glyph glyph) {
    glyph_ = std::move(glyph);
    handle_ = CreateWindowExA(0, "BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                              place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    MakeButtonAccessible(handle_);
}

void BitButton::Draw(const DRAWITEMSTRUCT& item) {
    auto* self = reinterpret_cast<const BitButton*>(GetWindowLongPtrA(item.hwndItem, GWLP_USERDATA));
    if (!self)
        return;
    RECT face = item.rcItem;
    const bool enfonce = (item.itemState & ODS_SELECTED) != 0;
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (enfonce ? DFCS_PUSHED : 0));
    DrawGlyphAndCaption(item.hDC, face, self->glyph_, WindowText(item.hwndItem), enabled, enfonce);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = face;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(item.hDC, &focus);
    }
}
