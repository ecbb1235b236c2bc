#include "app/controls/Panel.h"

#include "app/controls/BitButton.h"

namespace {

constexpr char NomClasse[] = "TramelPanel";

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SIZE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_DRAWITEM:
        BitButton::Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
    case WM_NOTIFY:
        return SendMessageA(GetParent(hwnd), message, wParam, lParam);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

void Panel::Register(HINSTANCE instance) {
    WNDCLASSA classe{};
    classe.style = CS_HREDRAW | CS_VREDRAW;
    classe.lpfnWndProc = Procedure;
    classe.hInstance = instance;
    classe.hCursor = LoadCursor(nullptr, IDC_ARROW);
    classe.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    classe.lpszClassName = NomClasse;
    ::RegisterClassA(&classe);
}

HWND Panel::Create(HWND parent, int id, RECT place) {
    return CreateWindowExA(WS_EX_CONTROLPARENT, NomClasse, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.left,
                           place.top, place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}
