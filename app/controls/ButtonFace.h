#pragma once
// What the speed buttons and the picture buttons share: the picture left of the caption
// with 4 pixels between, the pair centred, shifted one pixel down and right when pushed.
// A caption colour given (the themed look) draws the caption flat in it, greyed or not;
// otherwise a greyed caption is engraved as on a classic button.

#include "app/controls/Glyph.h"

#include <windows.h>

#include <optional>
#include <string>

void DrawGlyphAndCaption(HDC dc, const RECT& face, const Glyph& glyph, const std::string& caption, bool enabled,
                         bool pushed, std::optional<COLORREF> captionColour = std::nullopt);
