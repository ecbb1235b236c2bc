/*
 * Keeps a combo box and the vector behind it in step, one combo row for each entry. A look at the
 * drives ends in Appliquer, which reads the remembered disk from the registry, has RetrouverDisque
 * turn it into a letter, refills the combo and compares the result with the look before. A user's
 * pick goes the other way: combo index, entry, letter, then registry, where the next look finds
 * it. Creer has to come first, since the other window methods act on the handles it sets.
 */
#include "app/window/ListeDisques.h"

#include "app/controls/Accessible.h"
#include "app/system/Registre.h"

#include <commctrl.h>

namespace {

// Places in the band, at 96 dpi: right of the buttons, where "Arrêter" stands during a
// transfer, when the list is hidden.
constexpr RECT PlaceLegende{600, 20, 644, 36};
// A drop-down combo's height includes its open list: of these 184 units only the closed field
// shows until it is opened.
constexpr RECT PlaceListe{646, 16, 740, 200};

DisqueRetenu Souvenir() {
    DisqueRetenu retenu;
    const auto serie = LireNombre("DisqueSerie");
    if (!serie)
        return retenu; // A:
    retenu.lecteurA = false;
    retenu.serie = *serie;
    retenu.etiquette = LireTexte("DisqueEtiquette").value_or("");
    return retenu;
}

// A: is stored as the absence of both values: Souvenir finds no serial number and returns its
// default.
void Memoriser(const Disque& disque) {
    HKEY cle;
    if (disque.lettre == 'A') {
        if (RegOpenKeyExA(HKEY_CURRENT_USER, CleTramel, 0, KEY_SET_VALUE, &cle) == ERROR_SUCCESS) {
            RegDeleteValueA(cle, "DisqueSerie");
            RegDeleteValueA(cle, "DisqueEtiquette");
            RegCloseKey(cle);
        }
        return;
    }
    const DisqueRetenu retenu = Retenir(disque);
    EcrireNombre("DisqueSerie", retenu.serie);
    EcrireTexte("DisqueEtiquette", retenu.etiquette);
}

} // namespace

void ListeDisques::Creer(HWND panel, int id) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    legende_ = CreateWindowExA(0, WC_STATICA, "Disque :", WS_CHILD | WS_VISIBLE | SS_RIGHT | SS_NOPREFIX, 0, 0, 0, 0,
                               panel, nullptr, instance, nullptr);
    // Without CBS_SORT the rows stay in the order they are added, so a combo index is also an
    // index into disques_.
    liste_ = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                             0, 0, 0, panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    NommerParEtiquette(liste_, legende_);
}

void ListeDisques::AppliquerPolice(HFONT police) {
    for (HWND h : {legende_, liste_})
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
}

void ListeDisques::Placer(const Gabarit& g) {
    for (auto [h, r] : {std::pair{legende_, PlaceLegende}, std::pair{liste_, PlaceListe}})
        ::Placer(h, g.Place(r));
}

void ListeDisques::Montrer(bool visible) {
    for (HWND h : {legende_, liste_})
        ShowWindow(h, visible ? SW_SHOWNA : SW_HIDE);
}

void ListeDisques::Activer(bool actif) {
    EnableWindow(liste_, actif);
}

void ListeDisques::Remplir() {
    SendMessageA(liste_, CB_RESETCONTENT, 0, 0);
    int choix = -1;
    for (std::size_t i = 0; i < disques_.size(); ++i) {
        SendMessageA(liste_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TexteDisque(disques_[i]).c_str()));
        if (disques_[i].lettre == choisi_)
            choix = static_cast<int>(i);
    }
    // If no entry has the chosen letter, choix is still -1, which clears the combo's selection.
    SendMessageA(liste_, CB_SETCURSEL, static_cast<WPARAM>(choix), 0);
}

char ListeDisques::Rafraichir() {
    Appliquer(ListerDisques(), EmpreinteLecteurs());
    return choisi_;
}

// Only the first entry is checked for A:, so a vector that holds A: must have it in front.
bool ListeDisques::Appliquer(std::vector<Disque> disques, const std::string& lecteurs) {
    const char avant = choisi_;
    disques_ = std::move(disques);
    choisi_ = RetrouverDisque(disques_, Souvenir());
    // A: stays offered when chosen, even with no such drive: it is the disk of every direction then.
    if (choisi_ == 'A' && (disques_.empty() || disques_.front().lettre != 'A'))
        disques_.insert(disques_.begin(), Disque{});
    Remplir();
    Disque sonde;
    sonde.lettre = choisi_;
    for (const Disque& d : disques_)
        if (d.lettre == choisi_)
            sonde = d;
    // The letter alone is not enough: with E: chosen before and after, another disk put in E:
    // shows only in sonde.
    const bool change = choisi_ != avant || lecteurs != empreinte_ || !(sonde == sonde_);
    empreinte_ = lecteurs;
    sonde_ = sonde;
    return change;
}

char ListeDisques::ChoixUtilisateur() {
    const auto i = SendMessageA(liste_, CB_GETCURSEL, 0, 0);
    if (i >= 0 && static_cast<std::size_t>(i) < disques_.size()) {
        choisi_ = disques_[static_cast<std::size_t>(i)].lettre;
        Memoriser(disques_[static_cast<std::size_t>(i)]);
        // Without this, the next Appliquer would compare with the drive chosen before and report
        // the user's own pick as a change.
        sonde_ = disques_[static_cast<std::size_t>(i)]; // as the list's look found it
    }
    return choisi_;
}

DisqueRetenu ListeDisques::Retenu() const {
    return Souvenir();
}
