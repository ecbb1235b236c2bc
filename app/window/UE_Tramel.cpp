#include "app/window/UE_Tramel.h"

#include "app/controls/CommonControls.h"
#include "app/controls/Panel.h"
#include "app/dialogs/APropos.h"
#include "app/dialogs/MenuHistorique.h"
#include "app/resource.h"
#include "app/system/Boites.h"
#include "app/system/Densite.h"
#include "app/window/Place.h"

#include <commctrl.h>
#include <dbt.h>

namespace {

constexpr char NomClasse[] = "T_EcrPrin";
constexpr char Legende[] = "Export et Import de fax pour TELVIO";
constexpr int LargeurClient = Bandeau::Largeur96;
constexpr int HauteurClient = 353; // scripts/demo reads it here

} // namespace

T_EcrPrin::~T_EcrPrin() {
    if (handle_)
        DestroyWindow(handle_);
}

void T_EcrPrin::EnregistrerClasses(HINSTANCE instance) {
    InitCommonControlsAtRunTime(ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS |
                                ICC_BAR_CLASSES); // the bar classes hold the tooltips
    SpeedButton::Register(instance);
    Panel::Register(instance);

    WNDCLASSEXA classe{};
    classe.cbSize = sizeof classe;
    classe.lpfnWndProc = Procedure;
    classe.hInstance = instance;
    classe.hIcon = LoadIconA(instance, "MAINICON");
    classe.hIconSm = static_cast<HICON>(
        LoadImageA(instance, "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    classe.hCursor = LoadCursor(nullptr, IDC_ARROW);
    classe.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    classe.lpszClassName = NomClasse;
    RegisterClassExA(&classe);
}

int T_EcrPrin::Px(int pixels96) const {
    return Echelle(pixels96, dpi_);
}

void T_EcrPrin::Creer() {
    dpi_ = DpiFenetre(nullptr);

    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const DWORD styleEtendu = WS_EX_CONTROLPARENT;
    RECT cadre{0, 0, Px(LargeurClient), Px(HauteurClient)};
    AdjustWindowRectEx(&cadre, style, FALSE, styleEtendu);
    CreateWindowExA(styleEtendu, NomClasse, Legende, style, CW_USEDEFAULT, CW_USEDEFAULT, cadre.right - cadre.left,
                    cadre.bottom - cadre.top, nullptr, nullptr, GetModuleHandleA(nullptr), this);
}

void T_EcrPrin::Afficher(int commandeAffichage) {
    if (!afficherAuDemarrage_ || !handle_)
        return;
    if (!RendrePlaceFenetre(commandeAffichage)) {
        // A screen smaller than the window at its density gets it whole: the band is laid out
        // again for the width it then has (WM_SIZE).
        CentrerSurMoniteur(handle_);
        ShowWindow(handle_, commandeAffichage);
    }
    SetFocus(liste_.Handle()); // first in the tab order
    UpdateWindow(handle_);
    // Posted messages come before the keyboard's and the mouse's: nothing the user does is
    // taken before this.
    PostMessageA(handle_, MessageApresAffichage, 0, 0);
}

void T_EcrPrin::ApresAffichage() {
    if (affichee_)
        return;
    affichee_ = true;
    bande_.CreerBulles(handle_);
}

LRESULT CALLBACK T_EcrPrin::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<T_EcrPrin*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->handle_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<T_EcrPrin*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    LRESULT resultat = 0;
    bool traite = false;
    // No exception may unwind through the window manager: each handler is shown its own
    // default error box and the program goes on.
    Proteger([&] {
        resultat = self->Traiter(message, wParam, lParam);
        traite = true;
    });
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
    }
    return traite ? resultat : DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT T_EcrPrin::Traiter(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        dpi_ = DpiFenetre(handle_);
        CreerControles();
        AjouterAPropos(handle_);
        FormCreate();
        return 0;
    case WM_SIZE:
        Disposer(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_DPICHANGED:
        ChangementDensite(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lParam)->hwndFrom == liste_.Handle())
            return NotificationListe(*reinterpret_cast<NMHDR*>(lParam));
        return 0;
    case WM_COMMAND:
        Commande(wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        clavier_.Activation(handle_, wParam);
        // Looked at at once, the start's own activation too: put off until after the first
        // paint, its thread started beside Wine's own there, and qemu-user mixed them up.
        if (LOWORD(wParam) != WA_INACTIVE)
            pilotage_.RegarderDisques(Occasion::Activation);
        break; // DefWindowProc gives the window the focus, which WM_SETFOCUS passes on
    case WM_SETFOCUS:
        clavier_.RendreFocus(handle_);
        return 0;
    case WM_SYSCOMMAND:
        if (CommandeSysteme(wParam))
            return 0;
        break;
    case WM_SETCURSOR:
        if (bande_.Bloquee() && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursor(nullptr, IDC_APPSTARTING)); // busy, but still answering
            return TRUE;
        }
        break;
    case WM_TIMER:
        if (wParam == Veille::IdMinuterie)
            pilotage_.Veiller();
        else if (wParam == Pilotage::IdMinuterieLecture)
            pilotage_.TicLecture();
        return 0;
    case WM_DEVICECHANGE:
        if (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE)
            pilotage_.RegarderDisques(Occasion::AvisPeripherique);
        pilotage_.AvisPeripherique(wParam, lParam);
        return TRUE;
    case WM_CLOSE: // never refused, never asked about
        if (pilotage_.PeutFermer())
            DestroyWindow(handle_);
        return 0;
    case WM_ENDSESSION: // Windows ends the process on return: let the worker commit first
        if (wParam)
            pilotage_.FinSession();
        return 0;
    case WM_DESTROY:
        SauverPlaceFenetre();
        FormDestroy();
        PostQuitMessage(0);
        return 0;
    }
    if (MessageInterne(message))
        return 0;
    return DefWindowProcA(handle_, message, wParam, lParam);
}

// The messages the program posts to its window: the news of its threads and its own steps.
bool T_EcrPrin::MessageInterne(UINT message) {
    switch (message) {
    case RegardJournal::MessageRegard:
        pilotage_.Veiller();
        return true;
    case MessageApresAffichage:
        ApresAffichage();
        return true;
    case SondeDisques::MessageSonde:
        pilotage_.DisquesSondes();
        return true;
    case LectureDisque::MessageLecture:
        pilotage_.LectureTerminee();
        return true;
    case Avancement::MessageAvance:
        bande_.PanneauAvancement().MontrerAvance();
        return true;
    case Avancement::MessageFin:
        pilotage_.FinTransfert(dpi_);
        return true;
    case Sommaire::MessageResume:
        pilotage_.MontrerResume();
        return true;
    }
    return false;
}

void T_EcrPrin::CreerControles() {
    // Creation order is the tab order: the list first, then the panel with its buttons.
    // Disposer gives them their places.
    liste_.Creer(handle_, IDC_LISTE, dpi_);
    bande_.Creer(handle_);
    AppliquerPolice();
    AppliquerImages();
    RECT client;
    GetClientRect(handle_, &client);
    Disposer(client.right, client.bottom);
}

void T_EcrPrin::Disposer(int largeur, int hauteur) {
    // Shown at the size it was made at, the window is sent that size again: moving the band's
    // controls once more (the disk list above all) would only delay the first paint.
    const std::tuple<int, int, int> disposition{largeur, hauteur, dpi_};
    if (disposition == dispose_)
        return;
    dispose_ = disposition;
    const int panel = Px(Bandeau::Hauteur96);
    MoveWindow(bande_.Panel(), 0, 0, largeur, panel, TRUE);
    MoveWindow(liste_.Handle(), 0, panel, largeur, hauteur > panel ? hauteur - panel : 0, TRUE);
    bande_.Disposer([this](int pixels96) { return Px(pixels96); }, largeur);
}

void T_EcrPrin::ChangementDensite(int dpi, const RECT& suggere) {
    const int ancien = dpi_;
    dpi_ = dpi;
    AppliquerPolice();
    AppliquerImages();
    liste_.ChangerDensite(ancien, dpi_); // a column the user has resized keeps its new width, scaled
    SetWindowPos(handle_, nullptr, suggere.left, suggere.top, suggere.right - suggere.left,
                 suggere.bottom - suggere.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Also when the frame kept its size, as WM_SIZE then does not come.
    RECT client;
    GetClientRect(handle_, &client);
    Disposer(client.right, client.bottom);
}

void T_EcrPrin::AppliquerPolice() {
    GdiObject<HFONT> police(CreateFontA(-MulDiv(8, dpi_, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                        DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif"));
    liste_.AppliquerPolice(police.Get());
    bande_.AppliquerPolice(police.Get());
    police_ = std::move(police); // the old font is deleted once no control uses it
}

void T_EcrPrin::AppliquerImages() {
    bande_.AppliquerImages(dpi_);
    // The title bar's and the task bar's icons, from the sizes drawn for this density.
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (auto [quelle, cote] : {std::pair{ICON_SMALL, 16}, std::pair{ICON_BIG, 32}})
        SendMessageA(
            handle_, WM_SETICON, quelle,
            reinterpret_cast<LPARAM>(LoadImageA(instance, "MAINICON", IMAGE_ICON, Px(cote), Px(cote), LR_SHARED)));
}

LRESULT T_EcrPrin::NotificationListe(NMHDR& entete) {
    const ListeFax::Notification n = liste_.Notifier(entete);
    if (n.selectionBasculee)
        bande_.OublierFait(); // the band told what the last transfer did until the selection changes
    if (n.changement)
        pilotage_.ListeChange();
    return n.resultat;
}

void T_EcrPrin::Commande(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id == IDCANCEL && lParam == 0) { // Escape, through the dialog manager
        BtnArreterClick();
        return;
    }
    if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_DISQUES) {
        pilotage_.DisqueChoisi();
        return;
    }
    if (HIWORD(wParam) == CBN_DROPDOWN && id == IDC_DISQUES) {
        pilotage_.RegarderDisques(Occasion::ListeDisques);
        return;
    }
    if (HIWORD(wParam) == 1 && lParam == 0) { // a shortcut key
        clavier_.Raccourci(handle_, id);
        return;
    }
    if (HIWORD(wParam) != BN_CLICKED || lParam == 0)
        return;
    switch (id) {
    case IDC_BTNEXPORT:
        BtnExportClick();
        break;
    case IDC_BTNIMPORT:
        BtnImportClick();
        break;
    case IDC_BTNENVOYER:
        BtnEnvoyerClick();
        break;
    case IDC_BTNSTARTFAX:
        BtnStartFaxClick();
        break;
    case IDC_BTNARRETER:
        BtnArreterClick();
        break;
    }
}

bool T_EcrPrin::CommandeSysteme(WPARAM wParam) {
    if (CommandeAPropos(wParam))
        return true;
    if ((wParam & 0xFFF0) == IdmHistorique) {
        OuvrirHistorique(handle_, pilotage_.DirectionCourante().FichierHistorique);
        return true;
    }
    return false;
}

void T_EcrPrin::FormCreate() {
    if (!pilotage_.Commencer()) {
        afficherAuDemarrage_ = false;
        PostQuitMessage(0);
    }
}

void T_EcrPrin::FormDestroy() {
    pilotage_.Finir();
}

bool T_EcrPrin::RendrePlaceFenetre(int commandeAffichage) {
    const auto place = PlaceSauvee();
    if (!place)
        return false;
    liste_.RendreLargeurs(place->colonnes96, dpi_);
    RendrePlace(handle_, *place, dpi_, commandeAffichage);
    return true;
}

void T_EcrPrin::SauverPlaceFenetre() {
    if (afficherAuDemarrage_ && handle_)
        SauverPlace(PlaceActuelle(handle_, liste_.Handle(), dpi_));
}
