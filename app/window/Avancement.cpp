#include "app/window/Avancement.h"

#include "app/controls/Accessible.h"
#include "app/system/ModeErreurs.h"
#include "app/window/LigneBande.h"
#include "journal/TexteVisible.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

namespace {

// Places in the band, at 96 dpi. The band is 57 high and its buttons fill y 16..41 from
// x 16 to 585: the line under them tells the summary (Sommaire's), or the fax under way with
// the progress bar beside it; "Arrêter" stands in the free right part, level with the buttons.
constexpr RECT PlaceTexte{16, 42, 268, 55};
constexpr RECT PlaceBarre{272, 44, 585, 53};
constexpr RECT PlaceArreter{600, 16, 700, 41};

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

void Avancement::Creer(HWND panel, int idArreter, Bulles& bulles, Sommaire& sommaire) {
    texte_ = CreerLigne(panel, 0);
    barre_ = CreerDansBande(panel, PROGRESS_CLASSA, "Progression du transfert", 0);
    RendreBarreAccessible(barre_);
    arreter_ = CreerDansBande(panel, WC_BUTTONA, "Arrêter", WS_TABSTOP | BS_PUSHBUTTON, idArreter);
    bulles_ = &bulles;
    sommaire_ = &sommaire;
}

void Avancement::AppliquerPolice(HFONT police) {
    for (HWND h : {texte_, barre_, arreter_})
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
}

void Avancement::Placer(const Gabarit& g) {
    ::Placer(texte_, g.Place(PlaceTexte));
    ::Placer(barre_, g.Place(PlaceBarre));
    ::Placer(arreter_, g.Place(PlaceArreter));
    AjusterBulle(texte_, bulles_);
}

void Avancement::MontrerTransfert(bool visible) {
    sommaire_->Montrer(!visible);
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

void Avancement::Demarrer(HWND fenetre, const Direction& direction, DisqueRetenu disque,
                          std::vector<LigneFax>& lignes, JournalLu& liste, std::vector<std::size_t> selection,
                          unsigned long long octets) {
    nouvelles_ = Nouvelles{};
    nouvelles_.total = octets;
    arret_ = false;
    avisPoste_ = false;
    bilan_ = BilanTransfert{};
    refus_.reset();
    FixerLigne(texte_, "", bulles_);
    pourcent_ = -1;
    EnableWindow(arreter_, TRUE);
    FixerBarre(0, octets);
    travailleur_ = Fil([this, fenetre, direction, disque = std::move(disque), &lignes, &liste,
                        selection = std::move(selection)]() mutable {
        TaireBoitesSystemeFil(); // a pulled floppy gives an error code, never a box nobody sees
        RelaisTransfert relais(*this, fenetre);
        try {
            if (avantVerification)
                avantVerification();
            // The chosen disk is the one at RepDisquette's letter (RacineDe of the disk list's choice).
            const char lettre = direction.RepDisquette.empty() ? 'A' : direction.RepDisquette[0];
            AvantEnvoi avant = VerifierAvantEnvoi(direction, lettre, disque);
            if (avant.refus == AvantEnvoi::Refus::Aucun)
                bilan_ = Transferer(avant.cible, lignes, selection, relais, liste, direction);
            else
                refus_ = std::move(avant);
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
    FixerLigne(texte_, "Arrêt en cours…", bulles_);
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
                               TexteVisible(n.nom), bulles_);
    FixerBarre(n.faits, n.total);
}
