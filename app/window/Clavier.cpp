#include "app/window/Clavier.h"

#include "app/dialogs/SansProgramme.h"
#include "app/system/Guide.h"
#include "app/window/Bandeau.h"
#include "app/window/ListeFax.h"

#include <array>

namespace {

constexpr int IdRaccourciExporter = 200;
constexpr int IdRaccourciImporter = 201;
constexpr int IdRaccourciToutSelectionner = 202;
constexpr int IdRaccourciGuide = 203; // F1

} // namespace

Clavier::Clavier(ListeFax& liste, Bandeau& bande) : liste_(liste), bande_(bande) {
    std::array<ACCEL, 4> touches{{{FVIRTKEY | FCONTROL, 'E', IdRaccourciExporter},
                                  {FVIRTKEY | FCONTROL, 'I', IdRaccourciImporter},
                                  {FVIRTKEY | FCONTROL, 'A', IdRaccourciToutSelectionner},
                                  {FVIRTKEY, VK_F1, IdRaccourciGuide}}};
    table_ = CreateAcceleratorTableA(touches.data(), static_cast<int>(touches.size()));
}

Clavier::~Clavier() {
    if (table_)
        DestroyAcceleratorTable(table_);
}

bool Clavier::Traduire(HWND fenetre, MSG& message) {
    if (!fenetre || (message.hwnd != fenetre && !IsChild(fenetre, message.hwnd)))
        return false;
    // A shortcut key becomes WM_COMMAND sent to the window.
    if (table_ && TranslateAcceleratorA(fenetre, table_, &message) != 0)
        return true;
    // Enter is ours before the dialog manager's, which would send IDOK to a window that has
    // no such button. A key held down does not repeat the press.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && (message.lParam & (1L << 30)) == 0 &&
        ToucheEntree(fenetre))
        return true;
    return IsDialogMessageA(fenetre, &message) != 0;
}

bool Clavier::ToucheEntree(HWND fenetre) {
    HWND focus = GetFocus();
    if (focus == liste_.Handle()) {
        liste_.OuvrirCourante();
        return true; // Enter in the list presses no button
    }
    // Any push button of the window: owner-drawn ones say only DLGC_BUTTON, so the dialog
    // manager would not press them.
    if (focus && IsChild(fenetre, focus) && (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
        SendMessageA(focus, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

void Clavier::Raccourci(HWND fenetre, int id) {
    // A speed button ignores a click while it is disabled, that is once its direction is chosen.
    switch (id) {
    case IdRaccourciExporter:
        SendMessageA(bande_.BtnExport().Handle(), BM_CLICK, 0, 0);
        break;
    case IdRaccourciImporter:
        SendMessageA(bande_.BtnImport().Handle(), BM_CLICK, 0, 0);
        break;
    case IdRaccourciGuide:
        SignalerOuverture(fenetre, OuvrirGuide(fenetre, CheminGuide()));
        break;
    case IdRaccourciToutSelectionner:
        if (GetFocus() == liste_.Handle())
            liste_.ToutSelectionner(); // one change, which ListeChange follows
        break;
    }
}

void Clavier::Activation(HWND fenetre, WPARAM wParam) {
    // As a dialog box does: the control with the focus is remembered when the window loses
    // the activation, and WM_SETFOCUS gives it back.
    if (LOWORD(wParam) != WA_INACTIVE)
        return;
    HWND focus = GetFocus();
    if (focus && IsChild(fenetre, focus))
        focusSauve_ = focus;
}

void Clavier::RendreFocus(HWND fenetre) {
    HWND cible = focusSauve_;
    if (!cible || !IsChild(fenetre, cible) || !IsWindowEnabled(cible) || !IsWindowVisible(cible))
        cible = liste_.Handle();
    SetFocus(cible);
}
