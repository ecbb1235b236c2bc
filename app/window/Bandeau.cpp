#include "app/window/Bandeau.h"

#include "app/controls/Panel.h"
#include "app/resource.h"
#include "app/system/Densite.h"
#include "transfer/disks/Chemins.h"
#include "transfer/words/Resume.h"
#include "transfer/disks/Espace.h"

void Bandeau::Creer(HWND fenetre) {
    // Creation order is the tab order, as the band reads: the two directions as one group,
    // the buttons, then "Arrêter" and the disk list.
    panel_ = Panel::Create(fenetre, IDC_PANEL1, RECT{});
    btnExport_.Create(panel_, IDC_BTNEXPORT, RECT{}, "Exporter", Glyph{}, 1);
    btnImport_.Create(panel_, IDC_BTNIMPORT, RECT{}, "Importer", Glyph{}, 1);
    btnEnvoyer_.Create(panel_, IDC_BTNENVOYER, RECT{}, "Envoyer sur ...", Glyph{});
    btnStartFax_.Create(panel_, IDC_BTNSTARTFAX, RECT{}, "Quitter et lancer Telvio", Glyph{});
    for (HWND debut : {btnExport_.Handle(), btnEnvoyer_.Handle()}) // the group of directions, then what follows
        SetWindowLongA(debut, GWL_STYLE, GetWindowLongA(debut, GWL_STYLE) | WS_GROUP);
    btnEnvoyer_.SetEnabled(false);
    bulles_.Fixer(btnExport_.Handle(), "Copier des fax du programme de fax vers le disque choisi (Ctrl+E)");
    bulles_.Fixer(btnImport_.Handle(), "Déplacer des fax du disque choisi vers le programme de fax (Ctrl+I)");
    avancement_.Creer(panel_, IDC_BTNARRETER, bulles_, sommaire_);
    sommaire_.Creer(panel_, bulles_);
    patience_.Creer(panel_, bulles_, sommaire_);
    disques_.Creer(panel_, IDC_DISQUES);
    TabulationDirections();
}

void Bandeau::CreerBulles(HWND fenetre) {
    bulles_.Creer(fenetre);
}

void Bandeau::TabulationDirections() {
    // One tab stop for the pair, as for a group of option buttons: on Exporter unless it is
    // the direction listed, which cannot be pressed again.
    const bool surExport = btnExport_.Enabled() || !btnImport_.Enabled();
    for (auto [bouton, arret] : {std::pair{&btnExport_, surExport}, std::pair{&btnImport_, !surExport}}) {
        const LONG style = GetWindowLongA(bouton->Handle(), GWL_STYLE);
        SetWindowLongA(bouton->Handle(), GWL_STYLE, arret ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

void Bandeau::AppliquerPolice(HFONT police) {
    for (HWND controle : {btnEnvoyer_.Handle(), btnStartFax_.Handle(), btnImport_.Handle(), btnExport_.Handle()})
        SendMessageA(controle, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
    avancement_.AppliquerPolice(police);
    sommaire_.AppliquerPolice(police);
    patience_.AppliquerPolice(police);
    disques_.AppliquerPolice(police);
}

void Bandeau::AppliquerImages(int dpi) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    btnExport_.SetPicture(ImagePourDensite(instance, "BTNEXPORT", dpi));
    btnImport_.SetPicture(ImagePourDensite(instance, "BTNIMPORT", dpi));
    btnStartFax_.SetPicture(ImagePourDensite(instance, "BTNSTARTFAX", dpi));
}

void Bandeau::Disposer(const std::function<int(int)>& px, int largeur) {
    // Each edge is scaled on its own, so that neighbours stay as far apart as on a 96-dpi screen.
    const Gabarit g{px, Largeur96, largeur};
    auto placer = [&g](HWND controle, const int (&place)[4]) {
        ::Placer(controle, g.Place({place[0], place[1], place[0] + place[2], place[1] + place[3]}));
    };
    placer(btnExport_.Handle(), Exporter96);
    placer(btnImport_.Handle(), Importer96);
    placer(btnEnvoyer_.Handle(), Envoyer96);
    placer(btnStartFax_.Handle(), StartFax96);
    avancement_.Placer(g);
    sommaire_.Placer(g);
    patience_.Placer(g);
    disques_.Placer(g);
}

void Bandeau::DirectionChoisie(bool exporter, const std::string& legende) {
    btnEnvoyer_.SetCaption(legende);
    // Down is the direction listed, also when it was chosen by a disk, not by a click.
    btnExport_.SetDown(exporter);
    btnImport_.SetDown(!exporter);
    SpeedButton& choisi = exporter ? btnExport_ : btnImport_;
    SpeedButton& autre = exporter ? btnImport_ : btnExport_;
    const bool auClavier = GetFocus() == choisi.Handle(); // Space or Enter pressed it
    choisi.SetEnabled(false);
    autre.SetEnabled(true);
    TabulationDirections();
    if (auClavier) // the focus stays in the group, on the button that can be pressed
        SetFocus(autre.Handle());
}

void Bandeau::DirectionEnLecture(bool exporter) {
    btnEnvoyer_.SetCaption("Envoyer sur ...");
    btnExport_.SetDown(exporter);
    btnImport_.SetDown(!exporter);
    btnExport_.SetEnabled(true);
    btnImport_.SetEnabled(true);
    TabulationDirections();
}

void Bandeau::AucuneDirection() {
    btnEnvoyer_.SetCaption("Envoyer sur ...");
    // None down, as the band and the send button say: the click put its button down before
    // the listing failed.
    btnExport_.SetDown(false);
    btnImport_.SetDown(false);
    btnExport_.SetEnabled(true);
    btnImport_.SetEnabled(true);
    TabulationDirections();
}

void Bandeau::Bloquer(bool bloquer) {
    if (bloquer && !bloquee_) {
        etatsDirections_[0] = btnExport_.Enabled();
        etatsDirections_[1] = btnImport_.Enabled();
    }
    bloquee_ = bloquer;
    btnExport_.SetEnabled(!bloquer && etatsDirections_[0]);
    btnImport_.SetEnabled(!bloquer && etatsDirections_[1]);
    TabulationDirections();
    btnStartFax_.SetEnabled(!bloquer);
    disques_.Montrer(!bloquer); // "Arrêter" takes its place
}

void Bandeau::FixerCible(std::optional<PlaceCible> place, std::string racine, std::string disque) {
    place_ = place;
    racine_ = std::move(racine);
    disque_ = std::move(disque);
}

void Bandeau::MontrerResume(bool charge, std::size_t nombre, unsigned long long octets, std::size_t tiennent) {
    EtatResume etat;
    etat.charge = charge;
    etat.nombre = nombre;
    etat.octets = octets;
    etat.libres = place_ ? std::optional<unsigned long long>(place_->libres) : std::nullopt;
    etat.racine = racine_;
    etat.disque = disque_;
    etat.tiennent = tiennent;
    etat.fait = fait_;
    etat.reprise = reprise_;
    etat.protection = protection_;
    const LigneResume ligne = FaireLigneResume(etat);
    sommaire_.Afficher(ligne.texte, ligne.alerte);
}
