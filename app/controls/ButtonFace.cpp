#include "app/controls/ButtonFace.h"

void DrawGlyphAndCaption(HDC dc, const RECT& face, const Glyph& glyph, const std::string& caption, bool enabled,
                         bool pushed, std::optional<COLORREF> captionColour) {
    RECT mesure{0, 0, 0, 0};
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &mesure, DT_CALCRECT | DT_SINGLELINE);
    const int largeurTexte = mesure.right - mesure.left;
    const int hauteurTexte = mesure.bottom - mesure.top;
    const int espace = glyph.Empty() || caption.empty() ? 0 : 4;
    const int total = glyph.Width() + espace + largeurTexte;
    const int decalage = pushed ? 1 : 0;
    int x = face.left + (face.right - face.left - total + 1) / 2 + decalage;
    const int hauteur = face.bottom - face.top;

    if (!glyph.Empty()) {
        glyph.Draw(dc, x, face.top + (hauteur - glyph.Height()) / 2 + decalage, !enabled);
        x += glyph.Width() + espace;
    }
    RECT texte{x, face.top + (hauteur - hauteurTexte) / 2 + decalage, x + largeurTexte, 0};
    texte.bottom = texte.top + hauteurTexte;
    SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_SINGLELINE | DT_LEFT | DT_TOP;
    if (captionColour) {
        SetTextColor(dc, *captionColour);
        DrawTextA(dc, caption.c_str(), -1, &texte, format);
    } else if (enabled) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextA(dc, caption.c_str(), -1, &texte, format);
    } else {
        // The classic engraved look of a greyed caption.
        RECT relief = texte;
        OffsetRect(&relief, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, caption.c_str(), -1, &relief, format);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        DrawTextA(dc, caption.c_str(), -1, &texte, format);
    }
}
