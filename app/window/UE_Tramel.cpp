#include "app/window/UE_Tramel.h"

#include "app/dialogs/APropos.h"
#include "app/system/Boites.h"
#include "app/system/Densite.h"
#include "app/system/Lancement.h"
#include "app/dialogs/MenuHistorique.h"
#include "app/dialogs/Rapport.h"
#include "app/controls/Panel.h"
#include "app/resource.h"
#include "faxlist/Chargement.h"
#include "faxlist/Chronologie.h"
#include "faxlist/Conversion.h"
#include "journal/Journal.h"
#include "transfer/Bilan.h"
#include "transfer/Causes.h"
#include "transfer/Chemins.h"
#include "transfer/Historique.h"
#include "transfer/Transfert.h"

#include <commctrl.h>
#include <dbt.h>

#include <array>

namespace {

constexpr char NomClasse[] = "T_EcrPrin";
constexpr char Legende[] = "Export et Import de fax pour TELVIO";
constexpr int LargeurClient = 751;
constexpr int HauteurClient = 353;
constexpr int HauteurPanel = 57;

constexpr char RemedeSansDossierFax[] =
    "Win.ini ne donne pas le dossier du programme de fax (clé Path de la section [telviopro]) : lancez une fois le "
    "programme de fax pour qu'il l'inscrive, puis relancez celui-ci.";

// "10:42", the band's time of a transfer.
std::string HeureCourante() {
    SYSTEMTIME maintenant;
    GetLocalTime(&maintenant);
    char texte[8];
    wsprintfA(texte, "%02u:%02u", maintenant.wHour, maintenant.wMinute);
    return texte;
}

struct Colonne {
    const char* legende;
    int largeur;
};
const std::array<Colonne, FaxRecu::NbColonnes> Colonnes{{{"Emetteur", 120},
                                                         {"Date", 58},
                                                         {"Heure", 55},
                                                         {"Fichier", 90},
                                                         {"Pages", 22},
                                                         {"Duree", 56},
                                                         {"Etat", 45},
                                                         {"Résol.", 45},
                                                         {"Vitesse", 46},
                                                         {"Taille", 60},
                                                         {"Remarque", 150}}};

// Runs an action when the scope is left, whichever way.
template <class F> class EnSortant {
public:
    explicit EnSortant(F action) : action_(std::move(action)) {}
    ~EnSortant() { action_(); }
    EnSortant(const EnSortant&) = delete;
    EnSortant& operator=(const EnSortant&) = delete;

private:
    F action_;
};

} // namespace

T_EcrPrin::~T_EcrPrin() {
    if (handle_)
        DestroyWindow(handle_);
}

void T_EcrPrin::EnregistrerClasses(HINSTANCE instance) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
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
    if (RendrePlaceFenetre(commandeAffichage)) {
        SetFocus(liste_);
        UpdateWindow(handle_);
        return;
    }
    RECT r;
    GetWindowRect(handle_, &r);
    const int largeur = r.right - r.left;
    const int hauteur = r.bottom - r.top;
    SetWindowPos(handle_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - largeur) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - hauteur) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(handle_, commandeAffichage);
    SetFocus(liste_); // first in the tab order
    UpdateWindow(handle_);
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
        if (reinterpret_cast<NMHDR*>(lParam)->hwndFrom == liste_)
            return NotificationListe(*reinterpret_cast<NMHDR*>(lParam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL && lParam == 0) // Escape, through the dialog manager
            BtnArreterClick();
        else if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == IDC_DISQUES)
            DisqueChoisi();
        else if (HIWORD(wParam) == BN_CLICKED && lParam != 0)
            Commande(LOWORD(wParam));
        else if (HIWORD(wParam) == 1 && lParam == 0) // a shortcut key
            Raccourci(LOWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        Activation(wParam);
        break; // DefWindowProc gives the window the focus, which WM_SETFOCUS passes on
    case WM_SETFOCUS:
        RendreFocus();
        return 0;
    case WM_SYSCOMMAND:
        if (CommandeAPropos(wParam))
            return 0;
        if ((wParam & 0xFFF0) == IdmHistorique) {
            OuvrirHistorique(handle_);
            return 0;
        }
        break;
    case WM_SETCURSOR:
        if (bandeBloquee_ && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursor(nullptr, IDC_APPSTARTING)); // busy, but still answering
            return TRUE;
        }
        break;
    case WM_TIMER:
        if (wParam == Veille::IdMinuterie)
            Veiller();
        return 0;
    case WM_DEVICECHANGE:
        if (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE)
            DisquesChanges();
        return TRUE;
    case Avancement::MessageAvance:
        avancement_.MontrerAvance();
        return 0;
    case Avancement::MessageFin:
        FinTransfert();
        return 0;
    case Avancement::MessageResume:
        avancement_.MontrerResume(liste_, tailles_, libresSurA_, direction_, lecteurCible_, fait_);
        return 0;
    case WM_CLOSE: // never refused, never asked about
        if (avancement_.EnCours()) {
            // The worker commits what it carried; its end closes the window.
            fermerApresTransfert_ = true;
            avancement_.Arreter();
            return 0;
        }
        DestroyWindow(handle_);
        return 0;
    case WM_ENDSESSION: // Windows ends the process on return: let the worker commit first
        if (wParam)
            avancement_.Attendre();
        return 0;
    case WM_DESTROY:
        SauverPlaceFenetre();
        FormDestroy();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(handle_, message, wParam, lParam);
}

void T_EcrPrin::CreerControles() {
    HINSTANCE instance = GetModuleHandleA(nullptr);

    // Creation order is the tab order: the list first, then the panel with its buttons.
    // Disposer gives them their places.
    liste_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0,
                             0, 0, handle_, reinterpret_cast<HMENU>(IDC_LISTE), instance, nullptr);
    SendMessageA(liste_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
                 LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < static_cast<int>(Colonnes.size()); ++i) {
        LVCOLUMNA colonne{};
        colonne.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        colonne.fmt = LVCFMT_LEFT;
        largeurs96_[i] = Colonnes[i].largeur;
        colonne.cx = Px(Colonnes[i].largeur);
        colonne.pszText = const_cast<char*>(Colonnes[i].legende);
        colonne.iSubItem = i;
        SendMessageA(liste_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&colonne));
    }

    panel1_ = Panel::Create(handle_, IDC_PANEL1, RECT{});
    btnEnvoyer_.Create(panel1_, IDC_BTNENVOYER, RECT{}, "Envoyer sur ...", Glyph{});
    btnStartFax_.Create(panel1_, IDC_BTNSTARTFAX, RECT{}, "Quitter et lancer Telvio", Glyph{});
    btnImport_.Create(panel1_, IDC_BTNIMPORT, RECT{}, "Importer", Glyph{}, 1);
    btnExport_.Create(panel1_, IDC_BTNEXPORT, RECT{}, "Exporter", Glyph{}, 1);
    btnEnvoyer_.SetEnabled(false);
    avancement_.Creer(panel1_, IDC_BTNARRETER);
    disques_.Creer(panel1_, IDC_DISQUES);
    AppliquerPolice();
    AppliquerImages();
    RECT client;
    GetClientRect(handle_, &client);
    Disposer(client.right, client.bottom);
}

void T_EcrPrin::Disposer(int largeur, int hauteur) {
    // The panel keeps its height and its buttons their places; the list takes the rest.
    const int panel = Px(HauteurPanel);
    MoveWindow(panel1_, 0, 0, largeur, panel, TRUE);
    MoveWindow(liste_, 0, panel, largeur, hauteur > panel ? hauteur - panel : 0, TRUE);
    DisposerBande();
}

void T_EcrPrin::DisposerBande() {
    // Each edge is scaled on its own, so that neighbours stay as far apart as on a 96-dpi screen.
    auto placer = [this](HWND controle, int gauche, int haut, int largeur, int hauteur) {
        MoveWindow(controle, Px(gauche), Px(haut), Px(gauche + largeur) - Px(gauche), Px(haut + hauteur) - Px(haut),
                   TRUE);
    };
    placer(btnExport_.Handle(), 16, 16, 113, 25);
    placer(btnImport_.Handle(), 144, 16, 113, 25);
    placer(btnEnvoyer_.Handle(), 272, 16, 153, 25);
    placer(btnStartFax_.Handle(), 440, 16, 145, 25);
    avancement_.Placer([this](int pixels96) { return Px(pixels96); });
    disques_.Placer([this](int pixels96) { return Px(pixels96); });
}

void T_EcrPrin::ChangementDensite(int dpi, const RECT& suggere) {
    const int ancien = dpi_;
    dpi_ = dpi;
    AppliquerPolice();
    AppliquerImages();
    // Scaled from their 96-dpi widths, so that moving to and fro loses no pixel; a column the
    // user has resized keeps its new width, scaled.
    for (int i = 0; i < static_cast<int>(largeurs96_.size()); ++i) {
        const int largeur = static_cast<int>(SendMessageA(liste_, LVM_GETCOLUMNWIDTH, i, 0));
        if (largeur != Echelle(largeurs96_[i], ancien))
            largeurs96_[i] = MulDiv(largeur, DpiStandard, ancien);
        SendMessageA(liste_, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(Px(largeurs96_[i]), 0));
    }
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
    for (HWND controle :
         {liste_, btnEnvoyer_.Handle(), btnStartFax_.Handle(), btnImport_.Handle(), btnExport_.Handle()})
        SendMessageA(controle, WM_SETFONT, reinterpret_cast<WPARAM>(police.Get()), TRUE);
    avancement_.AppliquerPolice(police.Get());
    disques_.AppliquerPolice(police.Get());
    police_ = std::move(police); // the old font is deleted once no control uses it
}

void T_EcrPrin::AppliquerImages() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    btnExport_.SetPicture(ImagePourDensite(instance, "BTNEXPORT", dpi_));
    btnImport_.SetPicture(ImagePourDensite(instance, "BTNIMPORT", dpi_));
    btnStartFax_.SetPicture(ImagePourDensite(instance, "BTNSTARTFAX", dpi_));
    // The title bar's and the task bar's icons, from the sizes drawn for this density.
    for (auto [quelle, cote] : {std::pair{ICON_SMALL, 16}, std::pair{ICON_BIG, 32}})
        SendMessageA(
            handle_, WM_SETICON, quelle,
            reinterpret_cast<LPARAM>(LoadImageA(instance, "MAINICON", IMAGE_ICON, Px(cote), Px(cote), LR_SHARED)));
}

LRESULT T_EcrPrin::NotificationListe(NMHDR& entete) {
    switch (entete.code) {
    case LVN_GETDISPINFOA: {
        auto& item = reinterpret_cast<NMLVDISPINFOA&>(entete).item;
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0 && item.iItem >= 0 &&
            static_cast<std::size_t>(item.iItem) < lignes_.size()) {
            tamponTexte_ = lignes_[static_cast<std::size_t>(item.iItem)].Texte(item.iSubItem);
            lstrcpynA(item.pszText, tamponTexte_.c_str(), item.cchTextMax);
        }
        return 0;
    }
    case LVN_ITEMCHANGED: {
        const auto& changement = reinterpret_cast<NMLISTVIEW&>(entete);
        if (changement.uChanged & LVIF_STATE && (changement.uOldState ^ changement.uNewState) & LVIS_SELECTED)
            fait_.clear(); // the band told what the last transfer did until the selection changes
        if (changement.uChanged & (LVIF_TEXT | LVIF_IMAGE | LVIF_STATE))
            ListeChange();
        return 0;
    }
    case LVN_ODSTATECHANGED: { // range selections of an owner-data list
        const auto& changement = reinterpret_cast<NMLVODSTATECHANGE&>(entete);
        if ((changement.uOldState ^ changement.uNewState) & LVIS_SELECTED)
            fait_.clear();
        ListeChange();
        return 0;
    }
    case LVN_ODFINDITEMA: // the search as the user types
    case LVN_ODFINDITEMW:
        return RechercheListe(entete);
    case NM_DBLCLK:
        OuvrirLigne(reinterpret_cast<NMITEMACTIVATE&>(entete).iItem);
        return 0;
    }
    return 0; // header clicks and the rest do nothing
}

void T_EcrPrin::Commande(int id) {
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

void T_EcrPrin::FormCreate() {
    char valeur[1024] = "";
    GetPrivateProfileStringA("telviopro", "Path", "", valeur, sizeof valeur, "Win.ini");
    if (valeur[0] == '\0') {
        DialogueErreur("Je ne peux pas localiser le répertoire Telvio\n" + std::string(RemedeSansDossierFax),
                       {"&Abandon"});
        afficherAuDemarrage_ = false;
        PostQuitMessage(0);
        return;
    }
    RepFax = valeur;
    ChoisirLecteur(disques_.Rafraichir());
    FixerFichierHistorique(CheminHistoriqueParDefaut());
    AjouterMenuHistorique(handle_);
    veille_.Demarrer(handle_);
    avancement_.DemanderResume(handle_); // the empty list says to choose a direction
}

void T_EcrPrin::FormDestroy() {
    if (avancement_.EnCours()) { // destroyed without a close: the report is still told
        avancement_.Arreter();
        rapportApresFermeture_ = RapportInterrompu(avancement_.Terminer(), SensCourant());
    }
    avancement_.Attendre(); // the worker never outlives the rows
    veille_.Finir();
    tailles_.Vider();
    lignes_.clear();
    lignes_.shrink_to_fit();
}

void T_EcrPrin::ListeChange() {
    const auto selectionnees = SendMessageA(liste_, LVM_GETSELECTEDCOUNT, 0, 0);
    btnEnvoyer_.SetEnabled(selectionnees > 0 && !bandeBloquee_ && direction_);
    avancement_.DemanderResume(handle_);
}

void T_EcrPrin::MesurerSelection() {
    tailles_.Mesurer(lignes_, RepSource);
    // The room that matters is the target's: the floppy's on export, the fax folder's on import.
    libresSurA_ = EspaceLibre(RepCible);
    lecteurCible_ = Lecteur(RepCible);
    avancement_.DemanderResume(handle_);
}

void T_EcrPrin::SynchroniserListe() {
    LVITEMA etat{};
    etat.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(liste_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&etat));
    SendMessageA(liste_, LVM_SETITEMCOUNT, lignes_.size(), 0);
    InvalidateRect(liste_, nullptr, TRUE);
    ListeChange();
}

void T_EcrPrin::ChargeListe() {
    listeComplete_ = false;
    journalListe_ = JournalLu{};
    lignes_.clear();
    tailles_.Vider();
    SynchroniserListe();
    try {
        journalListe_ = RemplirLignes(lignes_, JournalSource);
    } catch (...) {
        // Rows read before a failure stay listed, unsorted.
        SynchroniserListe();
        MesurerSelection();
        SuivreListe(std::nullopt);
        throw;
    }
    SuivreListe(static_cast<unsigned long long>(journalListe_.octets));
    listeComplete_ = true;
    try {
        TrierLignes(lignes_);
    } catch (const EConvertError& e) {
        // A date that is not a number ends the sort; the load itself has succeeded.
        SynchroniserListe();
        MesurerSelection();
        BoiteErreurDefaut(e);
        return;
    }
    SynchroniserListe();
    MesurerSelection();
}

void T_EcrPrin::ChoisirDirection(void (*fixerChemins)(), const char* legende, SpeedButton& choisi, SpeedButton& autre) {
    fixerChemins();
    fait_.clear();
    RetablirJournaux();
    try {
        ChargeListe();
        direction_ = true;
        btnEnvoyer_.SetCaption(legende);
        choisi.SetEnabled(false);
        autre.SetEnabled(true);
        ListeChange();
    } catch (const EInOutError& e) {
        EchecDirection();
        AfficherMessage("Fichier journal inaccessible\n" + CauseEtRemede(e.Code(), JournalSource));
    } catch (...) {
        EchecDirection();
        AfficherMessage("Fichier journal inaccessible");
        return;
    }
    SignalerFinIncomplete();
}

void T_EcrPrin::EchecDirection() {
    // The send button would act on the paths of a direction whose journal could not be read,
    // under the caption of another: it waits for a direction that loads. Both directions stay
    // open, so that the user can go back to the one that worked.
    direction_ = false;
    btnEnvoyer_.SetCaption("Envoyer sur ...");
    btnExport_.SetEnabled(true);
    btnImport_.SetEnabled(true);
    ListeChange();
}

void T_EcrPrin::BtnExportClick() {
    exportChoisi_ = true;
    ChoisirDirection(FixerCheminsExport, ("Copier de C: vers " + Lecteur()).c_str(), btnExport_, btnImport_);
}

void T_EcrPrin::BtnImportClick() {
    exportChoisi_ = false;
    ChoisirDirection(FixerCheminsImport, ("Déplacer de " + Lecteur() + " vers C:").c_str(), btnImport_, btnExport_);
}

std::vector<std::size_t> T_EcrPrin::Selection() const {
    std::vector<std::size_t> positions;
    int i = -1;
    while ((i = static_cast<int>(SendMessageA(liste_, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0)
        positions.push_back(static_cast<std::size_t>(i));
    return positions;
}

void T_EcrPrin::BtnEnvoyerClick() {
    if (bandeBloquee_ || !direction_)
        return; // one transfer at a time, and only in a direction that loaded
    if (!ModeCopie() && !listeComplete_) {
        // Rewriting the source journal from part of it would lose the records never read.
        AfficherMessage("Le journal n'a pas pu être lu en entier : aucun fax n'a été déplacé.\n"
                        "Choisissez de nouveau la direction pour relire le journal.");
        return;
    }
    if (!disques_.ToujoursLa()) {
        // Nothing is written to a disk that is not the chosen one.
        AfficherMessage("Le disque choisi n'est plus dans " + Lecteur() + " : aucun fax n'a été transféré.");
        DisquesChanges();
        return;
    }
    FichierJournal cible;
    try {
        cible = OuvrirAjout(JournalCible);
    } catch (const EInOutError& e) {
        AfficherMessage("Ajout à " + JournalCible + " impossible\n" + CauseEtRemede(e.Code(), JournalCible));
        return;
    }
    fait_.clear();
    // The worker owns the journal from here; the window goes on answering and FinTransfert
    // takes over when it posts its end.
    avancement_.Demarrer(handle_, std::move(cible), lignes_, journalListe_, Selection(),
                         OctetsSelectionnes(liste_, tailles_));
    BloquerBande(true);
    SetFocus(avancement_.BtnArreter());
}

void T_EcrPrin::BtnArreterClick() {
    avancement_.Arreter();
}

void T_EcrPrin::FinTransfert() {
    if (!avancement_.EnCours())
        return;
    const BilanTransfert bilan = avancement_.Terminer();
    const SensTransfert sens = SensCourant();
    std::string fait = TexteFait(bilan, sens, HeureCourante());
    EnSortant debloquer([this, &fait] {
        if (handle_) {
            BloquerBande(false);
            fait_ = std::move(fait); // the rows are in place again: from here a selection change ends it
            avancement_.DemanderResume(handle_);
        }
    });
    RetirerLignes(lignes_, bilan.partis);
    if (!ModeCopie()) {
        SynchroniserListe(); // after a move the rows that stay are shown again, none selected
        SuivreListe(listeComplete_ ? std::optional(LongueurJournal(JournalSource)) : std::nullopt);
    }
    MesurerSelection();
    if (fermerApresTransfert_) {
        rapportApresFermeture_ = RapportInterrompu(bilan, sens);
        DestroyWindow(handle_);
        return;
    }
    const RapportTransfert rapport = FaireRapport(bilan, sens);
    if (!rapport.phrase.empty())
        AfficherRapport(handle_, dpi_, rapport);
    SignalerEchecHistorique();
    if (bilan.sourceChangee && handle_)
        RelireApresTransfert(); // the rows stand for a journal that is no longer there
}

void T_EcrPrin::BloquerBande(bool bloquer) {
    // While a transfer runs only "Arrêter" takes input; the direction buttons then get back
    // the states they had.
    if (bloquer && !bandeBloquee_) {
        etatsDirections_[0] = btnExport_.Enabled();
        etatsDirections_[1] = btnImport_.Enabled();
    }
    bandeBloquee_ = bloquer;
    btnExport_.SetEnabled(!bloquer && etatsDirections_[0]);
    btnImport_.SetEnabled(!bloquer && etatsDirections_[1]);
    btnStartFax_.SetEnabled(!bloquer);
    disques_.Montrer(!bloquer); // "Arrêter" takes its place
    EnableWindow(liste_, !bloquer);
    ListeChange();
    if (!bloquer && !IsWindowVisible(GetFocus()))
        SetFocus(liste_);
}

void T_EcrPrin::BtnStartFaxClick() {
    LancerTelvio();
    PostMessageA(handle_, WM_CLOSE, 0, 0);
}
