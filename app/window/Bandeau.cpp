#include "app/window/Bandeau.h"

#include "app/controls/Panel.h"
#include "app/resource.h"
#include "app/system/Densite.h"
#include "transfer/Chemins.h"
#include "transfer/Resume.h"

void Bandeau::Creer(HWND fenetre) {
    // Creation order is the tab order: the buttons, then "Arrêter" and the disk list.
    panel_ = Panel::Create(fenetre, IDC_PANEL1, RECT{});
    btnEnvoyer_.Create(panel_, IDC_BTNENVOYER, RECT{}, "Envoyer sur ...", Glyph{});
    btnStartFax_.Create(panel_, IDC_BTNSTARTFAX, RECT{}, "Quitter et lancer Telvio", Glyph{});
    btnImport_.Create(panel_, IDC_BTNIMPORT, RECT{}, "Importer", Glyph{}, 1);
    btnExport_.Create(panel_, IDC_BTNEXPORT, RECT{}, "Exporter", Glyph{}, 1);
    btnEnvoyer_.SetEnabled(false);
    avancement_.Creer(panel_, IDC_BTNARRETER);
    disques_.Creer(panel_, IDC_DISQUES);
}

void Bandeau::AppliquerPolice(HFONT police) {
    for (HWND controle : {btnEnvoyer_.Handle(), btnStartFax_.Handle(), btnImport_.Handle(), btnExport_.Handle()})
        SendMessageA(controle, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
    avancement_.AppliquerPolice(police);
    disques_.AppliquerPolice(police);
}

void Bandeau::AppliquerImages(int dpi) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    btnExport_.SetPicture(ImagePourDensite(instance, "BTNEXPORT", dpi));
    btnImport_.SetPicture(ImagePourDensite(instance, "BTNIMPORT", dpi));
    btnStartFax_.SetPicture(ImagePourDensite(instance, "BTNSTARTFAX", dpi));
}

void Bandeau::Disposer(const std::function<int(int)>& px) {
    // Each edge is scaled on its own, so that neighbours stay as far apart as on a 96-dpi screen.
    auto placer = [&px](HWND controle, int gauche, int haut, int largeur, int hauteur) {
        MoveWindow(controle, px(gauche), px(haut), px(gauche + largeur) - px(gauche), px(haut + hauteur) - px(haut),
                   TRUE);
    };
    placer(btnExport_.Handle(), 16, 16, 113, 25);
    placer(btnImport_.Handle(), 144, 16, 113, 25);
    placer(btnEnvoyer_.Handle(), 272, 16, 153, 25);
    placer(btnStartFax_.Handle(), 440, 16, 145, 25);
    avancement_.Placer(px);
    disques_.Placer(px);
}

void Bandeau::DirectionChoisie(bool exporter, const std::string& legende) {
    btnEnvoyer_.SetCaption(legende);
    (exporter ? btnExport_ : btnImport_).SetEnabled(false);
    (exporter ? btnImport_ : btnExport_).SetEnabled(true);
}

void Bandeau::AucuneDirection() {
    btnEnvoyer_.SetCaption("Envoyer sur ...");
    btnExport_.SetEnabled(true);
    btnImport_.SetEnabled(true);
}

void Bandeau::Bloquer(bool bloquer) {
    if (bloquer && !bloquee_) {
        etatsDirections_[0] = btnExport_.Enabled();
        etatsDirections_[1] = btnImport_.Enabled();
    }
    bloquee_ = bloquer;
    btnExport_.SetEnabled(!bloquer && etatsDirections_[0]);
    btnImport_.SetEnabled(!bloquer && etatsDirections_[1]);
    btnStartFax_.SetEnabled(!bloquer);
    disques_.Montrer(!bloquer); // "Arrêter" takes its place
}

void Bandeau::FixerCible(std::optional<PlaceCible> place, std::string racine) {
    place_ = place;
    racine_ = std::move(racine);
}

void Bandeau::MontrerResume(bool charge, std::size_t nombre, unsigned long long octets, std::size_t tiennent) {
    std::string texte = "Choisissez Exporter ou Importer.";
    const std::optional<unsigned long long> libres =
        place_ ? std::optional<unsigned long long>(place_->libres) : std::nullopt;
    const bool deborde = charge && nombre > 0 && libres && tiennent < nombre;
    if (charge) {
        // Each part after a ";" goes on the sentence: no capital there.
        texte = TexteResume(nombre, octets, libres, racine_, tiennent);
        if (!fait_.empty())
            texte = fait_ + " ; " + Minuscule(texte);
        if (!protection_.empty())
            texte = protection_ + " ; " + Minuscule(texte);
    }
    avancement_.MontrerResume(texte, deborde || (charge && !protection_.empty()));
}
