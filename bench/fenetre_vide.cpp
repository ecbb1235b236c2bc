// The smallest Win32 program with a window: the reference the program's start is measured
// against. It shows a window and ends when it is closed.

#include <windows.h>

namespace {

LRESULT CALLBACK Procedure(HWND fenetre, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(fenetre, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int commandeAffichage) {
    WNDCLASSA classe{};
    classe.lpfnWndProc = Procedure;
    classe.hInstance = instance;
    classe.hCursor = LoadCursor(nullptr, IDC_ARROW);
    classe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    classe.lpszClassName = "FenetreVide";
    RegisterClassA(&classe);
    HWND fenetre = CreateWindowExA(0, "FenetreVide", "Vide", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640,
                                   400, nullptr, nullptr, instance, nullptr);
    ShowWindow(fenetre, commandeAffichage);
    UpdateWindow(fenetre);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
