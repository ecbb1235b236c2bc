#include "app/controls/Bulles.h"

#include <commctrl.h>

#include <algorithm>

namespace {

TTTOOLINFOA Outil(HWND controle, const std::string* texte) {
    TTTOOLINFOA outil{};
    outil.cbSize = TTTOOLINFOA_V2_SIZE; // understood by every version of the common controls
    outil.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    outil.hwnd = GetParent(controle);
    outil.uId = reinterpret_cast<UINT_PTR>(controle);
    outil.lpszText = texte ? const_cast<char*>(texte->c_str()) : nullptr;
    return outil;
}

} // namespace

void Bulles::Creer(HWND proprietaire) {
    bulles_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, proprietaire, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    // A long text wraps rather than running off the screen.
    SendMessageA(bulles_, TTM_SETMAXTIPWIDTH, 0, 480);
}

void Bulles::Fixer(HWND controle, const std::string& texte) {
    if (!bulles_ || !controle)
        return;
    const auto trouve = std::find(outils_.begin(), outils_.end(), controle);
    TTTOOLINFOA outil = Outil(controle, &texte);
    if (texte.empty()) {
        if (trouve != outils_.end()) {
            SendMessageA(bulles_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&outil));
            outils_.erase(trouve);
        }
        return;
    }
    if (trouve == outils_.end()) {
        if (SendMessageA(bulles_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&outil)))
            outils_.push_back(controle);
    } else {
        SendMessageA(bulles_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&outil));
    }
}

std::string Bulles::Texte(HWND controle) const {
    if (!bulles_ || std::find(outils_.begin(), outils_.end(), controle) == outils_.end())
        return {};
    std::string texte(1024, '\0');
    TTTOOLINFOA outil = Outil(controle, nullptr);
    outil.lpszText = texte.data();
    SendMessageA(bulles_, TTM_GETTEXTA, texte.size(), reinterpret_cast<LPARAM>(&outil));
    texte.resize(lstrlenA(texte.c_str()));
    return texte;
}
