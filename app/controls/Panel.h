#pragma once
// A band of button-face colour with a raised one-pixel bevel that holds buttons. It hands
// their notifications on to its own parent and draws its picture buttons.

#include <windows.h>

namespace Panel {
void Register(HINSTANCE instance);
HWND Create(HWND parent, int id, RECT place);
} // namespace Panel
