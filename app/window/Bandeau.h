#pragma once
// The band above the list: the panel, the two direction buttons, the send button and the
// hand-off button, the transfer's progress with "Arrêter", the disk list, the summary line
// or what is read while a disk is read, and their tooltips. It keeps its own states: blocked
// during a transfer, the directions' buttons (down, enabled, and which of them is the pair's
// tab stop), what the last transfer did and what to do with the faxes it left, and the target
// the summary tells of.

#include "app/controls/BitButton.h"
#include "app/controls/Bulles.h"
#include "app/controls/SpeedButton.h"
#include "app/window/Avancement.h"
#include "app/window/ListeDisques.h"
#include "app/window/Patience.h"
#include "transfer/disks/Contenance.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class Bandeau {
public:
    static constexpr int Hauteur96 = 57;
    static constexpr int Largeur96 = 751; // the width the band is drawn for
    // The buttons' places in 96-dpi units: left, top, width, height. scripts/demo reads them
    // here to press them.
    static constexpr int Exporter96[4] = {16, 16, 113, 25};
    static constexpr int Importer96[4] = {144, 16, 113, 25};
    static constexpr int Envoyer96[4] = {272, 16, 153, 25};
    static constexpr int StartFax96[4] = {440, 16, 145, 25};

    void Creer(HWND fenetre);
    // The tooltips, with the tips given at Creer and since: once the window is shown.
    void CreerBulles(HWND fenetre);
    void AppliquerPolice(HFONT police);
    void AppliquerImages(int dpi);
    // Places the controls in the panel from 96-dpi units, within its width in pixels; the
    // window places the panel.
    void Disposer(const std::function<int(int)>& px, int largeur);

    HWND Panel() const { return panel_; }
    SpeedButton& BtnExport() { return btnExport_; }
    SpeedButton& BtnImport() { return btnImport_; }
    HWND BtnEnvoyer() const { return btnEnvoyer_.Handle(); }
    HWND BtnStartFax() const { return btnStartFax_.Handle(); }
    Avancement& PanneauAvancement() { return avancement_; }
    const Avancement& PanneauAvancement() const { return avancement_; }
    const Sommaire& PanneauSommaire() const { return sommaire_; }
    Patience& PanneauPatience() { return patience_; }
    const Patience& PanneauPatience() const { return patience_; }
    ListeDisques& Disques() { return disques_; }
    const ListeDisques& Disques() const { return disques_; }
    const Bulles& Infobulles() const { return bulles_; }

    // A direction loaded: its button stays down, the other one can be chosen, the send
    // button says what it will do.
    void DirectionChoisie(bool exporter, const std::string& legende);
    // A direction asked for while its journal is read: its button down, both can be pressed
    // (the other one gives the read up, itself reads again), the send button waits.
    void DirectionEnLecture(bool exporter);
    // No direction loaded: both can be chosen, the send button waits.
    void AucuneDirection();
    void LegendeEnvoyer(const std::string& legende) { btnEnvoyer_.SetCaption(legende); }
    void ActiverEnvoyer(bool actif) { btnEnvoyer_.SetEnabled(actif); }

    // While a transfer runs only "Arrêter" takes input; the direction buttons then get back
    // the states they had.
    void Bloquer(bool bloquer);
    bool Bloquee() const { return bloquee_; }

    // What the last transfer did, and what to do with the faxes it left chosen (TexteReprise),
    // told until the selection changes; and a disk that did not answer, likewise.
    void FixerFait(std::string fait, std::string reprise) {
        fait_ = std::move(fait);
        reprise_ = std::move(reprise);
    }
    void OublierFait() {
        fait_.clear();
        reprise_.clear();
        patience_.OublierSansReponse(); // as what a disk that did not answer asked
    }
    // The room on the target, a path on it and the chosen disk's root, for the summary.
    void FixerCible(std::optional<PlaceCible> place, std::string racine, std::string disque);
    const std::optional<PlaceCible>& Place() const { return place_; }
    // Why the listed faxes cannot leave their disk, said first with the warning sign; empty when they can.
    void FixerProtection(std::string texte) { protection_ = std::move(texte); }
    // Coalesces the changes into one Sommaire::MessageResume posted to the window.
    void DemanderResume(HWND fenetre) { sommaire_.Demander(fenetre); }
    // On that message: the line FaireLigneResume makes of the band's states and the selection,
    // of which tiennent fit in the target's room.
    void MontrerResume(bool charge, std::size_t nombre, unsigned long long octets, std::size_t tiennent);

private:
    void TabulationDirections();

    HWND panel_ = nullptr;
    Bulles bulles_;
    SpeedButton btnImport_;
    SpeedButton btnExport_;
    BitButton btnEnvoyer_;
    BitButton btnStartFax_;
    ListeDisques disques_;
    bool bloquee_ = false;
    bool etatsDirections_[2] = {true, true}; // export, import: enabled before the transfer
    std::string fait_;
    std::string reprise_; // what to do with the faxes a transfer left, in place of the summary
    std::optional<PlaceCible> place_;
    std::string protection_;
    std::string racine_; // the disk on export, the fax folder on import
    std::string disque_; // the chosen disk's root
    Sommaire sommaire_;
    Patience patience_; // in the summary's place while a disk is read
    // Last: its worker uses the rows, so it is stopped before anything else of the band goes.
    Avancement avancement_;
};
