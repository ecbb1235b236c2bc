#pragma once
// The tool's only window: the list of the faxes of the chosen direction and, above it,
// the band with the two direction buttons, the transfer button and the hand-off button.
// It creates its panes, lays them out and routes Windows' messages to them; what the
// buttons do is Pilotage's.

#include "app/controls/Gdi.h"
#include "app/window/Bandeau.h"
#include "app/window/Clavier.h"
#include "app/window/ListeFax.h"
#include "app/window/Pilotage.h"

#include <windows.h>

#include <tuple>
#include <vector>

class T_EcrPrin : private FenetrePilotee {
public:
    static constexpr UINT MessageApresAffichage = WM_APP + 6; // the window shown and painted

    T_EcrPrin() = default;
    T_EcrPrin(const T_EcrPrin&) = delete;
    T_EcrPrin& operator=(const T_EcrPrin&) = delete;
    ~T_EcrPrin();

    static void EnregistrerClasses(HINSTANCE instance);

    // Creates the window hidden; FormCreate runs at the end of its construction.
    void Creer();
    // Shows it centred, unless start-up failed; what the first paint does not need follows
    // (MessageApresAffichage), before any input is taken.
    void Afficher(int commandeAffichage);
    bool AfficherAuDemarrage() const { return afficherAuDemarrage_; }
    // From the start of a transfer until its report is closed.
    bool TransfertEnCours() const { return bande_.Bloquee(); }
    // The report of a transfer that the closing of the window cut short, when something went
    // wrong beyond the stop itself: shown once the window has gone. Empty otherwise.
    const RapportTransfert& RapportApresFermeture() const { return pilotage_.RapportApresFermeture(); }

    HWND Handle() const override { return handle_; }
    HWND Liste() const { return liste_.Handle(); }
    HWND Panel1() const { return bande_.Panel(); }
    SpeedButton& BtnExport() { return bande_.BtnExport(); }
    SpeedButton& BtnImport() { return bande_.BtnImport(); }
    HWND BtnEnvoyer() const { return bande_.BtnEnvoyer(); }
    HWND BtnStartFax() const { return bande_.BtnStartFax(); }
    const std::vector<LigneFax>& Lignes() const { return liste_.Lignes(); }
    const Avancement& PanneauAvancement() const { return bande_.PanneauAvancement(); }
    const Sommaire& PanneauSommaire() const { return bande_.PanneauSommaire(); }
    const Patience& PanneauPatience() const { return bande_.PanneauPatience(); }
    // A disk read outside a transfer is under way (a direction's journal, the target's room).
    bool LectureEnCours() const { return pilotage_.LectureEnCours(); }
    const ListeDisques& Disques() const { return bande_.Disques(); }
    const Bulles& Infobulles() const { return bande_.Infobulles(); }
    const Veille& VeilleListe() const { return pilotage_.VeilleListe(); }
    const Direction& DirectionCourante() const { return pilotage_.DirectionCourante(); }

    // The message loop's keyboard handling before dispatch. True when the message was taken.
    bool TraduireMessage(MSG& message) { return clavier_.Traduire(handle_, message); }

    // Handlers named by the window's definition.
    void FormCreate();
    void FormDestroy();
    void ListeChange() { pilotage_.ListeChange(); }
    void ChargeListe() { pilotage_.ChargeListe(); }
    void BtnExportClick() { pilotage_.Exporter(); }
    void BtnImportClick() { pilotage_.Importer(); }
    void BtnEnvoyerClick() { pilotage_.Envoyer(); }
    void BtnStartFaxClick() { pilotage_.LancerTelvioEtQuitter(); }
    void BtnArreterClick() { pilotage_.Arreter(); }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Traiter(UINT message, WPARAM wParam, LPARAM lParam);
    bool MessageInterne(UINT message);
    int Px(int pixels96) const;
    void CreerControles();
    // The band keeps its height and its controls their places; the list takes the rest. Once
    // for each size and density.
    void Disposer(int largeur, int hauteur);
    // Moving to a monitor of another density: the suggested frame, then everything re-made at its scale.
    void ChangementDensite(int dpi, const RECT& suggere);
    void AppliquerPolice();
    void AppliquerImages();
    LRESULT NotificationListe(NMHDR& entete);
    void Commande(WPARAM wParam, LPARAM lParam);
    bool CommandeSysteme(WPARAM wParam);
    bool Fermer();
    // The window's place between runs: false when none was saved.
    bool RendrePlaceFenetre(int commandeAffichage);
    void ApresAffichage();
    void SauverPlaceFenetre();

    HWND handle_ = nullptr;
    GdiObject<HFONT> police_;
    int dpi_ = 96;
    std::tuple<int, int, int> dispose_{-1, -1, 0}; // the width, height and density last laid out
    bool afficherAuDemarrage_ = true;
    bool affichee_ = false;         // ApresAffichage has run
    // In this order: the band's worker uses the list's rows, so the band goes first; the
    // controller, which drives both, goes before them.
    ListeFax liste_;
    Bandeau bande_;
    Clavier clavier_{liste_, bande_};
    Pilotage pilotage_{*this, liste_, bande_};
};
