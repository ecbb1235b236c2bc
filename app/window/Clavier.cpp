// The main window's keyboard, as a dialog box has it: the focus kept across activations
// and message boxes, Tab among the list and the picture buttons, Enter on the control that
// has the focus, the shortcut keys, and the list's search as the user types.

#include "app/window/Clavier.h"

#include "app/system/Guide.h"
#include "app/window/UE_Tramel.h"
#include "faxlist/Recherche.h"

#include <commctrl.h>

#include <array>

Raccourcis::Raccourcis() {
    std::array<ACCEL, 4> touches{{{FVIRTKEY | FCONTROL, 'E', IdRaccourciExporter},
                                  {FVIRTKEY | FCONTROL, 'I', IdRaccourciImporter},
                                  {FVIRTKEY | FCONTROL, 'A', IdRaccourciToutSelectionner},
                                  {FVIRTKEY, VK_F1, IdRaccourciGuide}}};
    table_ = CreateAcceleratorTableA(touches.data(), static_cast<int>(touches.size()));
}

Raccourcis::~Raccourcis() {
    if (table_)
        DestroyAcceleratorTable(table_);
}

bool Raccourcis::Traduire(HWND fenetre, MSG& message) const {
    if (!table_ || !fenetre || (message.hwnd != fenetre && !IsChild(fenetre, message.hwnd)))
        return false;
    return TranslateAcceleratorA(fenetre, table_, &message) != 0;
}

bool T_EcrPrin::TraduireMessage(MSG& message) {
    if (!handle_ || (message.hwnd != handle_ && !IsChild(handle_, message.hwnd)))
        return false;
    if (raccourcis_.Traduire(handle_, message))
        return true;
    // Enter is ours before the dialog manager's, which would send IDOK to a window that has
    // no such button. A key held down does not repeat the press.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && (message.lParam & (1L << 30)) == 0 &&
        ToucheEntree())
        return true;
    return IsDialogMessageA(handle_, &message) != 0;
}

bool T_EcrPrin::ToucheEntree() {
    HWND focus = GetFocus();
    if (focus == liste_) {
        // The row with the focus, else the first selected one.
        int ligne = static_cast<int>(SendMessageA(liste_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        if (ligne < 0)
            ligne = static_cast<int>(SendMessageA(liste_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        if (ligne >= 0)
            OuvrirLigne(ligne);
        return true; // Enter in the list presses no button
    }
    // Any push button of the window: owner-drawn ones say only DLGC_BUTTON, so the dialog
    // manager would not press them.
    if (focus && IsChild(handle_, focus) && (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
        SendMessageA(focus, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

void T_EcrPrin::Raccourci(int id) {
    // A speed button ignores a click while it is disabled, that is once its direction is chosen.
    switch (id) {
    case IdRaccourciExporter:
        SendMessageA(btnExport_.Handle(), BM_CLICK, 0, 0);
        break;
    case IdRaccourciImporter:
        SendMessageA(btnImport_.Handle(), BM_CLICK, 0, 0);
        break;
    case IdRaccourciGuide:
        OuvrirGuide(handle_);
        break;
    case IdRaccourciToutSelectionner:
        if (GetFocus() == liste_) {
            // Every row at once: the list reports it as one change, which ListeChange follows.
            LVITEMA etat{};
            etat.stateMask = LVIS_SELECTED;
            etat.state = LVIS_SELECTED;
            SendMessageA(liste_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&etat));
        }
        break;
    }
}

void T_EcrPrin::Activation(WPARAM wParam) {
    // As a dialog box does: the control with the focus is remembered when the window loses
    // the activation, and WM_SETFOCUS gives it back.
    if (LOWORD(wParam) != WA_INACTIVE)
        return;
    HWND focus = GetFocus();
    if (focus && IsChild(handle_, focus))
        focusSauve_ = focus;
}

void T_EcrPrin::RendreFocus() {
    HWND cible = focusSauve_;
    if (!cible || !IsChild(handle_, cible) || !IsWindowEnabled(cible) || !IsWindowVisible(cible))
        cible = liste_;
    SetFocus(cible);
}

LRESULT T_EcrPrin::RechercheListe(NMHDR& entete) const {
    if (entete.code == LVN_ODFINDITEMA) {
        const auto& recherche = reinterpret_cast<const NMLVFINDITEMA&>(entete);
        if (!(recherche.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !recherche.lvfi.psz)
            return -1;
        return ChercherEmetteur(lignes_, recherche.iStart, recherche.lvfi.psz, (recherche.lvfi.flags & LVFI_WRAP) != 0);
    }
    const auto& recherche = reinterpret_cast<const NMLVFINDITEMW&>(entete);
    if (!(recherche.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !recherche.lvfi.psz)
        return -1;
    const int n = WideCharToMultiByte(CP_ACP, 0, recherche.lvfi.psz, -1, nullptr, 0, nullptr, nullptr);
    std::string debut(n > 0 ? static_cast<std::size_t>(n) : 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, recherche.lvfi.psz, -1, debut.data(), n, nullptr, nullptr);
    debut.resize(lstrlenA(debut.c_str()));
    return ChercherEmetteur(lignes_, recherche.iStart, debut, (recherche.lvfi.flags & LVFI_WRAP) != 0);
}
