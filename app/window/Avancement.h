#pragma once
// The band's news of a transfer. While it runs: a progress bar, the fax under way ("Fax 3
// sur 12 : FAX00021.DAT") and "Arrêter", in the place of the summary (Sommaire). The transfer
// runs on one worker thread that owns no window and tells the window only through posted
// messages, so that a floppy's write, however long, never stops the window from answering.

#include "app/controls/Bulles.h"
#include "app/window/Gabarit.h"
#include "app/window/Sommaire.h"
#include "faxlist/LigneFax.h"
#include "journal/Journal.h"
#include "transfer/carry/AvantEnvoi.h"
#include "transfer/carry/Transfert.h"
#include "app/system/Fil.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Avancement {
public:
    static constexpr UINT MessageAvance = WM_APP + 1; // the worker has news to show
    static constexpr UINT MessageFin = WM_APP + 2;    // the worker has finished: call Terminer

    // Test hooks, null in the program: called on the worker at each step the transfer reports;
    // and before its checks of the disks.
    static inline void (*ralentir)() = nullptr;
    static inline void (*avantVerification)() = nullptr;

    Avancement() = default;
    ~Avancement() { Attendre(); }
    Avancement(const Avancement&) = delete;
    Avancement& operator=(const Avancement&) = delete;

    // The tooltips show whole a line too long for the band; the summary gives way to the progress.
    void Creer(HWND panel, int idArreter, Bulles& bulles, Sommaire& sommaire);
    // The window's font, also after a change of density.
    void AppliquerPolice(HFONT police);
    // Places the controls from 96-dpi units.
    void Placer(const Gabarit& g);

    HWND Barre() const { return barre_; }
    HWND Texte() const { return texte_; }
    HWND BtnArreter() const { return arreter_; }

    // Hands a copy of the direction, the chosen disk as remembered, the rows and what they were
    // loaded from to the worker and shows the progress. The worker checks the disks and opens
    // the target journal first (VerifierAvantEnvoi): a refusal is its end (Refus). The selected
    // rows' records and liste belong to the worker until Terminer.
    void Demarrer(HWND fenetre, const Direction& direction, DisqueRetenu disque, std::vector<LigneFax>& lignes,
                  JournalLu& liste, std::vector<std::size_t> selection, unsigned long long octets);
    bool EnCours() const { return travailleur_.joinable(); }
    // Asks the worker to stop after committing what it carried. The band says so at once and
    // "Arrêter" greys, whatever the fax under way: the worker may take a while to notice.
    void Arreter();
    // On MessageFin: waits for the worker, hides the progress, gives its report.
    BilanTransfert Terminer();
    // After Terminer, once: what the checks before the transfer refused, which then carried nothing.
    std::optional<AvantEnvoi> PrendreRefus() { return std::exchange(refus_, std::nullopt); }
    // Stops the worker and waits for it, for the ways out that cannot wait for MessageFin.
    void Attendre();

    // On MessageAvance: shows the fax and the bytes the worker reported last.
    void MontrerAvance();

private:
    class RelaisTransfert; // the worker's news, passed on to the window
    struct Nouvelles {
        std::size_t rang = 0, nombre = 0;
        std::string nom;
        unsigned long long faits = 0, total = 0;
    };
    void MontrerTransfert(bool visible);
    void FixerBarre(unsigned long long faits, unsigned long long total);

    HWND barre_ = nullptr;
    HWND texte_ = nullptr;
    HWND arreter_ = nullptr;
    Bulles* bulles_ = nullptr;
    Sommaire* sommaire_ = nullptr;
    int pourcent_ = -1; // the bar's value as a screen reader was last told it

    Verrou verrou_;
    Nouvelles nouvelles_;            // under verrou_
    std::atomic<bool> avisPoste_{false};
    std::atomic<bool> arret_{false};
    BilanTransfert bilan_;           // written by the worker, read after the join
    std::optional<AvantEnvoi> refus_; // the same
    Fil travailleur_;               // last: it uses everything above
};
