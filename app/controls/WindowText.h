#pragma once
#include <windows.h>

#include <string>

// A window's text (a caption, a button's label), whatever its length.
std::string WindowText(HWND window);
