#include "app/window/Avancement.h"

#include "app/controls/Accessible.h"
#include "app/controls/WindowText.h"
#include "app/system/ModeErreurs.h"
#include "journal/TexteVisible.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

namespace {

// Places in the band, at 96 dpi. The band is 57 high and its buttons fill y 16..41 from
// x 16 to 585: the line under them tells the summary, or the fax under way with the
// progress bar beside it; "Arrêter" stands in the free right part, level with the buttons.
constexpr RECT PlaceTexte{16, 42, 268, 55};
constexpr RECT PlaceBarre{272, 44, 585, 53};
constexpr RECT PlaceArreter{600, 16, 700, 41};
constexpr RECT PlaceResume{16, 42, 735, 55};
constexpr RECT PlaceAlerte{16, 42, 29, 55}; // the summary then starts after it
constexpr int DecalageAlerte = 16;

// Windows 8's event for a live region; older systems let it pass unheard.
constexpr DWORD EventLiveRegionChanged = 0x8019;

HWND CreerControle(HWND parent, const char* classe, const char* texte, DWORD style, int id) {
    return CreateWindowExA(0, classe, texte, WS_CHILD | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

} // namespace

// Runs on the worker: keeps the latest news under the lock and posts one notice at a time,
// so a fast copy cannot flood the window's queue.
class Avancement::RelaisTransfert : public SuiviTransfert {
public:
    RelaisTransfert(Avancement& a, HWND fenetre) : a_(a), fenetre_(fenetre) {}
    void DebutFax(std::size_t rang, std::size_t nombre, const std::string& nom) override {
        {
            std::lock_guard<Verrou> garde(a_.verrou_);
            a_.nouvelles_.rang = rang;
            a_.nouvelles_.nombre = nombre;
            a_.nouvelles_.nom = nom;
        }
        Aviser();
    }
    void Progression(unsigned long long faits, unsigned long long total) override {
        {
            std::lock_guard<Verrou> garde(a_.verrou_);
            a_.nouvelles_.faits = faits;
            a_.nouvelles_.total = total;
        }
        Aviser();
    }
    bool ArretDemande() override { return a_.arret_; }

private:
    void Aviser() {
        if (!a_.avisPoste_.exchange(true))
            PostMessageA(fenetre_, MessageAvance, 0, 0);
        if (ralentir)
            ralentir();
    }
    Avancement& a_;
    HWND fenetre_;
};

void Avancement::Creer(HWND panel, int idArreter, Bulles& bulles) {
    // The lines take the mouse (SS_NOTIFY), so that their tooltips show.
    texte_ = CreerControle(panel, WC_STATICA, "", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_NOTIFY, -1);
    barre_ = CreerControle(panel, PROGRESS_CLASSA, "Progression du transfert", 0, -1);
    RendreBarreAccessible(barre_);
    arreter_ = CreerControle(panel, WC_BUTTONA, "Arrêter", WS_TABSTOP | BS_PUSHBUTTON, idArreter);
    resume_ =
        CreerControle(panel, WC_STATICA, "", WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_NOTIFY, -1);
    alerte_ = CreerControle(panel, WC_STATICA, "", SS_ICON | SS_CENTERIMAGE | SS_REALSIZECONTROL, -1);
    bulles_ = &bulles;
}

void Avancement::FixerLigne(HWND ligne, const std::string& texte) {
    if (WindowText(ligne) == texte)
        return;
    SetWindowTextA(ligne, texte.c_str());
    AjusterBulle(ligne);
    // Its name is its text: a screen reader that follows the window reads the new one out.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, ligne, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EventLiveRegionChanged, ligne, OBJID_CLIENT, CHILDID_SELF);
}

void Avancement::AjusterBulle(HWND ligne) {
    if (!bulles_)
        return;
    // Drawn with "…" at its end where it does not fit (SS_ENDELLIPSIS): then whole in the tip.
    const std::string texte = WindowText(ligne);
    RECT place;
    GetClientRect(ligne, &place);
    bool long_ = false;
    if (HDC dc = GetDC(ligne)) {
        const HGDIOBJ avant = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(ligne, WM_GETFONT, 0, 0)));
        SIZE taille{};
        GetTextExtentPoint32A(dc, texte.c_str(), static_cast<int>(texte.size()), &taille);
        SelectObject(dc, avant);
        ReleaseDC(ligne, dc);
        long_ = taille.cx > place.right - place.left;
    }
    bulles_->Fixer(ligne, long_ ? texte : std::string());
}

void Avancement::AppliquerPolice(HFONT police) {
    for (HWND h : {texte_, barre_, arreter_, resume_})
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
}

void Avancement::Placer(const Gabarit& g) {
    ::Placer(texte_, g.Place(PlaceTexte));
    ::Placer(barre_, g.Place(PlaceBarre));
    ::Placer(arreter_, g.Place(PlaceArreter));
    RECT resume = PlaceResume;
    if (enAlerte_)
        resume.left += DecalageAlerte;
    RECT ligne = g.Place(resume);
    ligne.right = std::max<LONG>(ligne.right, g.largeur - g.X(g.largeur96 - PlaceResume.right)); // all the band's width
    ::Placer(resume_, ligne);
    AjusterBulle(resume_);
    AjusterBulle(texte_);
    // The sign keeps its square at the band's density.
    const RECT signe = g.Place(PlaceAlerte);
    ::Placer(alerte_, {signe.left, signe.top, signe.left + g.Y(PlaceAlerte.bottom) - g.Y(PlaceAlerte.top), signe.bottom});
    // The sign drawn at the band's size: the system's warning icon, loaded at that size.
    const int cote = g.Y(PlaceAlerte.bottom) - g.Y(PlaceAlerte.top);
    HICON icone = static_cast<HICON>(LoadImageA(nullptr, MAKEINTRESOURCEA(32515), IMAGE_ICON, cote, cote, 0));
    if (icone) {
        SendMessageA(alerte_, STM_SETICON, reinterpret_cast<WPARAM>(icone), 0);
        if (icone_)
            DestroyIcon(icone_);
        icone_ = icone;
    }
    gabarit_ = g;
}

void Avancement::MontrerTransfert(bool visible) {
    ShowWindow(resume_, visible ? SW_HIDE : SW_SHOWNA);
    ShowWindow(alerte_, !visible && enAlerte_ ? SW_SHOWNA : SW_HIDE);
    for (HWND h : {texte_, barre_, arreter_})
        ShowWindow(h, visible ? SW_SHOWNA : SW_HIDE);
}

void Avancement::FixerBarre(unsigned long long faits, unsigned long long total) {
    // The bar counts in 32 bits: larger totals are counted in bigger steps.
    int decalage = 0;
    while ((total >> decalage) > static_cast<unsigned long long>(INT_MAX))
        ++decalage;
    SendMessageA(barre_, PBM_SETRANGE32, 0, static_cast<LPARAM>(total >> decalage));
    SendMessageA(barre_, PBM_SETPOS, static_cast<WPARAM>(std::min(faits, total) >> decalage), 0);
    // A screen reader hears the value move by whole percents, not at every block.
    const int pourcent = ValeurBarre(barre_);
    if (pourcent != pourcent_) {
        pourcent_ = pourcent;
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, barre_, OBJID_CLIENT, CHILDID_SELF);
    }
}

void Avancement::Demarrer(HWND fenetre, const Direction& direction, FichierJournal cible,
                          std::vector<LigneFax>& lignes, JournalLu& liste, std::vector<std::size_t> selection,
                          unsigned long long octets) {
    nouvelles_ = Nouvelles{};
    nouvelles_.total = octets;
    arret_ = false;
    avisPoste_ = false;
    bilan_ = BilanTransfert{};
    FixerLigne(texte_, "");
    pourcent_ = -1;
    EnableWindow(arreter_, TRUE);
    FixerBarre(0, octets);
    travailleur_ = Fil([this, fenetre, direction, cible = std::move(cible), &lignes, &liste,
                        selection = std::move(selection)]() mutable {
        TaireBoitesSystemeFil(); // a pulled floppy gives an error code, never a box nobody sees
        RelaisTransfert relais(*this, fenetre);
        try {
            bilan_ = Transferer(cible, lignes, selection, relais, liste, direction);
        } catch (const std::exception& e) {
            bilan_.erreur = e.what();
        } catch (...) {
            bilan_.erreur = "Erreur inconnue";
        }
        // Rows of unknown fate stay listed: the journals keep whatever was committed.
        if (bilan_.partis.size() != lignes.size())
            bilan_.partis.assign(lignes.size(), false);
        PostMessageA(fenetre, MessageFin, 0, 0);
    });
    MontrerTransfert(true);
}

void Avancement::Arreter() {
    const bool deja = arret_.exchange(true);
    if (deja || !EnCours())
        return;
    FixerLigne(texte_, "Arrêt en cours…");
    EnableWindow(arreter_, FALSE); // Windows takes the focus from it: keys go to the window, Escape too
}

BilanTransfert Avancement::Terminer() {
    if (travailleur_.joinable())
        travailleur_.join();
    MontrerTransfert(false);
    EnableWindow(arreter_, TRUE);
    return std::move(bilan_);
}

void Avancement::Attendre() {
    arret_ = true;
    if (travailleur_.joinable())
        travailleur_.join();
}

void Avancement::MontrerAvance() {
    avisPoste_ = false; // news arriving from here on get a notice of their own
    if (!EnCours())
        return;
    Nouvelles n;
    {
        std::lock_guard<Verrou> garde(verrou_);
        n = nouvelles_;
    }
    if (n.rang > 0 && !arret_) // "Arrêt en cours…" stays until the end
        FixerLigne(texte_, "Fax " + std::to_string(n.rang) + " sur " + std::to_string(n.nombre) + " : " +
                               TexteVisible(n.nom));
    FixerBarre(n.faits, n.total);
}

void Avancement::DemanderResume(HWND fenetre) {
    if (!resumePoste_)
        resumePoste_ = PostMessageA(fenetre, MessageResume, 0, 0) != FALSE;
}

void Avancement::MontrerResume(const std::string& texte, bool alerte) {
    resumePoste_ = false;
    if (alerte != enAlerte_) {
        enAlerte_ = alerte;
        if (gabarit_.px)
            Placer(gabarit_);
        ShowWindow(alerte_, alerte && IsWindowVisible(resume_) ? SW_SHOWNA : SW_HIDE);
    }
    FixerLigne(resume_, texte);
}
