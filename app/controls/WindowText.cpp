#include "app/controls/WindowText.h"

std::string WindowText(HWND window) {
    int n = GetWindowTextLengthA(window);
    std::string texte(static_cast<size_t>(n) + 1, '\0');
    n = GetWindowTextA(window, texte.data(), n + 1);
    texte.resize(static_cast<size_t>(n > 0 ? n : 0));
    return texte;
}
