#include "app/dialogs/SansProgramme.h"

#include "app/controls/Gdi.h"
#include "app/system/Application.h"
#include "app/system/Boites.h"
#include "app/system/Densite.h"
#include "app/system/DialogueVide.h"

#include <algorithm>

namespace {

constexpr int IdRaison = 10;
constexpr int IdEtiquette = 11;
constexpr int IdFichier = 12;
constexpr int IdDossier = 13;
constexpr int IdBlocNotes = 14;
constexpr int IdTelvio = 15;
// "Fermer" is IDCANCEL: Escape and the close box send it, and as the default button Enter too.

// In pixels of a 96-dpi screen.
constexpr int Marge = 11;
constexpr int Ecart = 7;
constexpr int LargeurBoutonMin = 75;
constexpr int HauteurBouton = 23; // an edit field's too
constexpr int LargeurMin = 360;

struct Etat {
    const std::string* raison;
    const std::string* fichier;
    bool blocNotes;
    std::string telvio; // the fax program's folder, to start it from; empty: not offered
    int dpi;
    GdiObject<HFONT> police;
    int Px(int pixels96) const { return Echelle(pixels96, dpi); }
};

// largeur 0: on one line; otherwise wrapped at that width.
TailleTexte Mesure(HWND dlg, HFONT police, const std::string& texte, int largeur, UINT format) {
    return MesurerTexte(dlg, police, texte, largeur, format | (largeur > 0 ? DT_WORDBREAK : DT_SINGLELINE));
}

// As wide as the path asks, so that it shows whole where the monitor allows, and never wider
// than three quarters of the monitor: the field then scrolls. Centred on the owner.
void Disposer(HWND dlg, HWND proprietaire, const Etat& etat) {
    const HFONT police = etat.police.Get();
    const int marge = etat.Px(Marge), ecart = etat.Px(Ecart), hb = etat.Px(HauteurBouton);
    const RECT zone = ZoneTravail(proprietaire ? proprietaire : dlg);

    const int idBoutons[] = {IdDossier, IdBlocNotes, IdTelvio, IDCANCEL};
    constexpr int NbBoutons = 4;
    int largeurs[NbBoutons] = {};
    int largeurBoutons = 0;
    for (int i = 0; i < NbBoutons; ++i) {
        HWND bouton = GetDlgItem(dlg, idBoutons[i]);
        if (!bouton)
            continue;
        char texte[64] = "";
        GetWindowTextA(bouton, texte, sizeof texte);
        largeurs[i] = std::max(etat.Px(LargeurBoutonMin), Mesure(dlg, police, texte, 0, 0).cx + 2 * marge);
        largeurBoutons += largeurs[i] + (largeurBoutons ? ecart : 0);
    }
    char etiquette[32] = "";
    GetDlgItemTextA(dlg, IdEtiquette, etiquette, sizeof etiquette);
    const TailleTexte tailleEtiquette = Mesure(dlg, police, etiquette, 0, 0);
    const int bordsChamp = 2 * GetSystemMetrics(SM_CXEDGE) + etat.Px(8);
    const int champVoulu = Mesure(dlg, police, *etat.fichier, 0, DT_NOPREFIX).cx + bordsChamp;
    // Its widest line: the reason and its advice each keep a line of their own.
    int raisonVoulue = 0;
    for (std::size_t debut = 0; debut <= etat.raison->size();) {
        const std::size_t fin = std::min(etat.raison->find('\n', debut), etat.raison->size());
        raisonVoulue =
            std::max(raisonVoulue, Mesure(dlg, police, etat.raison->substr(debut, fin - debut), 0, DT_NOPREFIX).cx);
        debut = fin + 1;
    }

    const int largeurMax = std::max<int>((zone.right - zone.left) * 3 / 4 - 2 * marge, etat.Px(LargeurMin));
    const int largeurTexte =
        std::clamp(std::max({raisonVoulue, tailleEtiquette.cx + ecart + champVoulu, largeurBoutons}),
                   etat.Px(LargeurMin), largeurMax);
    const int hauteurRaison = Mesure(dlg, police, *etat.raison, largeurTexte, DT_NOPREFIX).cy;

    int y = marge;
    MoveWindow(GetDlgItem(dlg, IdRaison), marge, y, largeurTexte, hauteurRaison, FALSE);
    y += hauteurRaison + ecart;
    MoveWindow(GetDlgItem(dlg, IdEtiquette), marge, y + (hb - tailleEtiquette.cy) / 2, tailleEtiquette.cx,
               tailleEtiquette.cy, FALSE);
    const int xChamp = marge + tailleEtiquette.cx + ecart;
    MoveWindow(GetDlgItem(dlg, IdFichier), xChamp, y, marge + largeurTexte - xChamp, hb, FALSE);
    y += hb + marge;
    int x = marge + largeurTexte - largeurBoutons;
    for (int i = 0; i < NbBoutons; ++i) {
        if (largeurs[i] == 0)
            continue;
        MoveWindow(GetDlgItem(dlg, idBoutons[i]), x, y, largeurs[i], hb, FALSE);
        x += largeurs[i] + ecart;
    }

    RECT cadre{0, 0, largeurTexte + 2 * marge, y + hb + marge};
    AdjustWindowRectEx(&cadre, static_cast<DWORD>(GetWindowLongA(dlg, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(dlg, GWL_EXSTYLE)));
    const int l = std::min<int>(cadre.right - cadre.left, zone.right - zone.left);
    const int h = std::min<int>(cadre.bottom - cadre.top, zone.bottom - zone.top);
    RECT autour = zone;
    if (proprietaire)
        GetWindowRect(proprietaire, &autour);
    const int xDlg = std::clamp<int>((autour.left + autour.right - l) / 2, zone.left, zone.right - l);
    const int yDlg = std::clamp<int>((autour.top + autour.bottom - h) / 2, zone.top, zone.bottom - h);
    SetWindowPos(dlg, nullptr, xDlg, yDlg, l, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Initialiser(HWND dlg, Etat& etat) {
    SetWindowTextA(dlg, TitreApplication().c_str());
    // The window's own font at the window's density.
    etat.police = GdiObject<HFONT>(CreateFontA(-MulDiv(8, etat.dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif"));
    // In tab order; the label's access key leads to the field after it.
    HWND controles[] = {
        CreerControle(dlg, "STATIC", etat.raison->c_str(), SS_LEFT | SS_NOPREFIX, IdRaison),
        CreerControle(dlg, "STATIC", "&Fichier :", SS_LEFT, IdEtiquette),
        // One line that scrolls, read-only: selected, copied with Ctrl+C, never changed.
        CreerControle(dlg, "EDIT", etat.fichier->c_str(), WS_TABSTOP | WS_GROUP | ES_READONLY | ES_AUTOHSCROLL,
                      IdFichier, WS_EX_CLIENTEDGE),
        CreerControle(dlg, "BUTTON", "&Afficher dans le dossier", WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, IdDossier),
        etat.blocNotes
            ? CreerControle(dlg, "BUTTON", "Ouvrir avec le &Bloc-notes", WS_TABSTOP | BS_PUSHBUTTON, IdBlocNotes)
            : nullptr,
        !etat.telvio.empty() ? CreerControle(dlg, "BUTTON", "Lancer &Telvio", WS_TABSTOP | BS_PUSHBUTTON, IdTelvio)
                             : nullptr,
        CreerControle(dlg, "BUTTON", "Fermer", WS_TABSTOP | BS_DEFPUSHBUTTON, IDCANCEL),
    };
    for (HWND h : controles)
        if (h)
            SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(etat.police.Get()), FALSE);
    SendMessageA(dlg, DM_SETDEFID, IDCANCEL, 0);
    Disposer(dlg, GetWindow(dlg, GW_OWNER), etat);
}

// One of Windows' own programs by its full path, never one found in the current folder.
std::string ProgrammeWindows(UINT(WINAPI* dossier)(LPSTR, UINT), const char* nom) {
    char chemin[MAX_PATH] = "";
    const UINT n = dossier(chemin, sizeof chemin);
    if (n == 0 || n >= sizeof chemin)
        return {};
    std::string programme(chemin, n);
    if (programme.back() != '\\')
        programme += '\\';
    return programme + nom;
}

bool LancerProgramme(HWND dlg, const std::string& programme, const std::string& parametres) {
    if (programme.empty())
        return false;
    return OuvrirAvecShell(dlg, programme, parametres) > 32;
}

// Done, the dialog goes; otherwise it stays, the file still there to copy.
void Agir(HWND dlg, bool fait, const char* echec) {
    if (fait)
        EndDialog(dlg, IDOK);
    else
        AfficherMessage(echec);
}

void Commande(HWND dlg, int id, const Etat& etat) {
    const std::string entreGuillemets = "\"" + *etat.fichier + "\"";
    switch (id) {
    case IDCANCEL:
        EndDialog(dlg, IDCANCEL);
        break;
    case IdDossier:
        // The Windows folder of the system, not a user's own under Terminal Services.
        Agir(dlg,
             LancerProgramme(dlg, ProgrammeWindows(&GetSystemWindowsDirectoryA, "explorer.exe"),
                             "/select," + entreGuillemets),
             "Le dossier n'a pas pu être affiché.");
        break;
    case IdTelvio:
        // Tramel stays open: the fax program writes its journal while Tramel lists it.
        if (!etat.telvio.empty()) {
            const std::string telvio = etat.telvio + "Telvio.exe";
            const auto code = reinterpret_cast<INT_PTR>(
                ouvrirFichier(dlg, "open", telvio.c_str(), nullptr, etat.telvio.c_str(), SW_SHOWNORMAL));
            Agir(dlg, code > 32, "Telvio n'a pas pu être lancé.");
        }
        break;
    case IdBlocNotes:
        if (etat.blocNotes)
            Agir(dlg, LancerProgramme(dlg, ProgrammeWindows(&GetSystemDirectoryA, "notepad.exe"), entreGuillemets),
                 "Le Bloc-notes n'a pas pu être ouvert.");
        break;
    }
}

INT_PTR CALLBACK ProcSansProgramme(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    auto* etat = reinterpret_cast<Etat*>(GetWindowLongPtrA(dlg, DWLP_USER));
    try {
        switch (msg) {
        case WM_INITDIALOG: {
            SetWindowLongPtrA(dlg, DWLP_USER, lp);
            Initialiser(dlg, *reinterpret_cast<Etat*>(lp));
            // The path selected in its field: Ctrl+C copies it at once.
            HWND champ = GetDlgItem(dlg, IdFichier);
            SetFocus(champ);
            SendMessageA(champ, EM_SETSEL, 0, -1);
            return FALSE; // the focus is set
        }
        case WM_COMMAND:
            // Escape and Enter arrive as clicks of IDCANCEL (BN_CLICKED is 0).
            if (etat && HIWORD(wp) == BN_CLICKED)
                Commande(dlg, LOWORD(wp), *etat);
            else if (!etat && LOWORD(wp) == IDCANCEL)
                EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
    } catch (...) {
        // Shown as far as it got; Enter, Escape and the close box still close it.
    }
    return FALSE;
}

} // namespace

void AfficherSansProgramme(HWND proprietaire, const std::string& raison, const std::string& fichier, bool blocNotes,
                           const std::string& telvio) {
    Etat etat{&raison, &fichier, blocNotes, telvio, DpiFenetre(proprietaire), GdiObject<HFONT>()};
    OuvrirDialogueVide(proprietaire, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, &ProcSansProgramme,
                       reinterpret_cast<LPARAM>(&etat));
}

void SignalerOuverture(HWND proprietaire, const IssueOuverture& issue) {
    if (!issue.sansProgramme.empty())
        AfficherSansProgramme(proprietaire, issue.message, issue.sansProgramme, false, issue.telvio);
    else if (!issue.message.empty())
        AfficherMessage(issue.message);
}
