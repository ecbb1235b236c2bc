#pragma once
// The tool's only window: the list of the faxes of the chosen direction and, above it,
// the band with the two direction buttons, the transfer button and the hand-off button.

#include "app/window/Clavier.h"
#include "app/window/Avancement.h"
#include "app/window/ListeDisques.h"
#include "app/window/Veille.h"
#include "app/controls/BitButton.h"
#include "app/controls/Gdi.h"
#include "app/controls/SpeedButton.h"
#include "faxlist/LigneFax.h"
#include "transfer/Bilan.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class T_EcrPrin {
public:
    T_EcrPrin() = default;
    T_EcrPrin(const T_EcrPrin&) = delete;
    T_EcrPrin& operator=(const T_EcrPrin&) = delete;
    ~T_EcrPrin();

    static void EnregistrerClasses(HINSTANCE instance);

    // Creates the window hidden; FormCreate runs at the end of its construction.
    void Creer();
    // Shows it centred, unless start-up failed.
    void Afficher(int commandeAffichage);
    bool AfficherAuDemarrage() const { return afficherAuDemarrage_; }
    // From the start of a transfer until its report is closed.
    bool TransfertEnCours() const { return bandeBloquee_; }
    // The report of a transfer that the closing of the window cut short, when something went
    // wrong beyond the stop itself: shown once the window has gone. Empty otherwise.
    const RapportTransfert& RapportApresFermeture() const { return rapportApresFermeture_; }

    HWND Handle() const { return handle_; }
    HWND Liste() const { return liste_; }
    HWND Panel1() const { return panel1_; }
    SpeedButton& BtnExport() { return btnExport_; }
    SpeedButton& BtnImport() { return btnImport_; }
    HWND BtnEnvoyer() const { return btnEnvoyer_.Handle(); }
    HWND BtnStartFax() const { return btnStartFax_.Handle(); }
    const std::vector<LigneFax>& Lignes() const { return lignes_; }
    const Avancement& Bande() const { return avancement_; }
    const ListeDisques& Disques() const { return disques_; }

    // The message loop's keyboard handling before dispatch (Clavier.cpp): shortcut keys,
    // Enter, then the dialog manager's Tab and Space. True when the message was taken.
    bool TraduireMessage(MSG& message);

    // Handlers named by the window's definition.
    void FormCreate();
    void FormDestroy();
    void ListeChange();
    void ChargeListe();
    void BtnExportClick();
    void BtnImportClick();
    void BtnEnvoyerClick();
    void BtnStartFaxClick();
    void BtnArreterClick();

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Traiter(UINT message, WPARAM wParam, LPARAM lParam);
    void CreerControles();
    // The layout, in pixels of a 96-dpi screen scaled to the window's dpi: the band and the
    // list share the client area; the band's controls keep their places in it.
    void Disposer(int largeur, int hauteur);
    void DisposerBande();
    // Moving to a monitor of another density: the suggested frame, then everything re-made at its scale.
    void ChangementDensite(int dpi, const RECT& suggere);
    void AppliquerPolice();
    void AppliquerImages();
    LRESULT NotificationListe(NMHDR& entete);
    void Commande(int id);
    void ChoisirDirection(void (*fixerChemins)(), const char* legende, SpeedButton& choisi, SpeedButton& autre);
    void EchecDirection();
    // Journals put back after a power cut and a torn journal's tail, told once the list is
    // read; the list read again when its journal changed under a transfer (Surete.cpp).
    void RetablirJournaux();
    void SignalerFinIncomplete();
    void RelireApresTransfert();
    void SynchroniserListe();
    std::vector<std::size_t> Selection() const;
    int Px(int pixels96) const;
    void BloquerBande(bool bloquer);
    void FinTransfert();
    void MesurerSelection();

    // Following the listed journal and the disks (SuiviListe.cpp).
    void Veiller();
    void SuivreListe(std::optional<unsigned long long> octetsLus);
    void AjouterLignes(const std::vector<FaxRecu>& fiches);
    void RelireListe();
    bool RechargerSansMessage();
    void DisquesChanges();
    void DisqueChoisi();
    // The window's place between runs (Place.cpp): false when none was saved.
    bool RendrePlaceFenetre(int commandeAffichage);
    void SauverPlaceFenetre();

    // Keyboard and focus (Clavier.cpp), opening a fax (OuvrirFax.cpp).
    bool ToucheEntree();
    void Raccourci(int id);
    void Activation(WPARAM wParam);
    void RendreFocus();
    LRESULT RechercheListe(NMHDR& entete) const;
    void OuvrirLigne(int position);

    HWND handle_ = nullptr;
    HWND liste_ = nullptr;
    HWND panel1_ = nullptr;
    SpeedButton btnImport_;
    SpeedButton btnExport_;
    BitButton btnEnvoyer_;
    BitButton btnStartFax_;
    GdiObject<HFONT> police_;
    Raccourcis raccourcis_;
    HWND focusSauve_ = nullptr; // the control that had the focus when the window lost the activation
    int dpi_ = 96;
    bool afficherAuDemarrage_ = true;
    // False while the rows may hold only part of the source journal (a failed load).
    bool listeComplete_ = false;
    std::vector<LigneFax> lignes_;
    JournalLu journalListe_; // what the rows were loaded from: a transfer commits only to that journal
    std::array<int, FaxRecu::NbColonnes> largeurs96_{}; // the columns' widths on a 96-dpi screen
    std::string tamponTexte_;                           // holds the text the list asks for until it has copied it
    TaillesLignes tailles_;   // of the rows' files, measured once per load and per transfer
    std::optional<unsigned long long> libresSurA_;
    bool direction_ = false;          // a direction was chosen and its journal loaded
    std::string lecteurCible_;        // "A:" on export, the fax folder's drive on import
    std::string fait_;                // what the last transfer did, until the selection changes
    bool bandeBloquee_ = false;       // from the start of a transfer until its report is closed
    bool fermerApresTransfert_ = false;
    RapportTransfert rapportApresFermeture_;
    bool etatsDirections_[2] = {true, true}; // export, import: enabled before the transfer
    bool exportChoisi_ = false;       // the direction chosen last, when direction_
    ListeDisques disques_;
    Veille veille_;
    bool veilleEnCours_ = false; // Veiller is running (a box it shows may let the timer in again)
    // Last: its worker uses the rows, so it is stopped before they go.
    Avancement avancement_;
};
