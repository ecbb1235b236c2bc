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
    if (bulles_)
        return;
    bulles_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, proprietaire, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (!bulles_)
        return;
    // A long text wraps rather than running off the screen.
    SendMessageA(bulles_, TTM_SETMAXTIPWIDTH, 0, 480);
    // The tips given before; one the tooltip refuses is forgotten, as it would have been then.
    std::erase_if(outils_, [this](const auto& o) {
        TTTOOLINFOA outil = Outil(o.first, &o.second);
        return !SendMessageA(bulles_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&outil));
    });
}

void Bulles::Fixer(HWND controle, const std::string& texte) {
    if (!controle)
        return;
    const auto trouve = std::find_if(outils_.begin(), outils_.end(), [&](const auto& o) { return o.first == controle; });
    TTTOOLINFOA outil = Outil(controle, &texte);
    if (texte.empty()) {
        if (trouve != outils_.end()) {
            if (bulles_)
                SendMessageA(bulles_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&outil));
            outils_.erase(trouve);
        }
        return;
    }
    if (trouve != outils_.end()) {
        trouve->second = texte;
        if (bulles_)
            SendMessageA(bulles_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&outil));
    } else if (!bulles_ || SendMessageA(bulles_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&outil))) {
        outils_.emplace_back(controle, texte);
    }
}

std::string Bulles::Texte(HWND controle) const {
    if (!bulles_ ||
        std::none_of(outils_.begin(), outils_.end(), [&](const auto& o) { return o.first == controle; }))
        return {};
    std::string texte(1024, '\0');
    TTTOOLINFOA outil = Outil(controle, nullptr);
    outil.lpszText = texte.data();
    SendMessageA(bulles_, TTM_GETTEXTA, texte.size(), reinterpret_cast<LPARAM>(&outil));
    texte.resize(lstrlenA(texte.c_str()));
    return texte;
}
