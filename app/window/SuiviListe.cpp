// The list follows its journal and the disks while the window is open: records another
// program appends appear in their place, a journal replaced or cut is listed again, and a
// disk put in or taken out updates the disk list, the free space and, on its side, the list.

#include "app/window/UE_Tramel.h"

#include "faxlist/Insertion.h"
#include "journal/Empreinte.h"
#include "journal/FaxRecu.h"
#include "transfer/Chemins.h"
#include "transfer/Resume.h"

#include <commctrl.h>

#include <algorithm>
#include <set>

namespace {

// Selects the rows at these positions, or all of them at once.
void Selectionner(HWND liste, const std::vector<std::size_t>& positions, bool toutes) {
    LVITEMA etat{};
    etat.stateMask = LVIS_SELECTED;
    etat.state = LVIS_SELECTED;
    if (toutes) {
        SendMessageA(liste, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&etat));
        return;
    }
    for (const std::size_t p : positions)
        SendMessageA(liste, LVM_SETITEMSTATE, p, reinterpret_cast<LPARAM>(&etat));
}

void Focaliser(HWND liste, int position) {
    if (position < 0)
        return;
    LVITEMA etat{};
    etat.stateMask = LVIS_FOCUSED;
    etat.state = LVIS_FOCUSED;
    SendMessageA(liste, LVM_SETITEMSTATE, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&etat));
}

// Scrolls so that the row at this position is the first one shown.
void MettreEnHaut(HWND liste, int position) {
    const int haut = static_cast<int>(SendMessageA(liste, LVM_GETTOPINDEX, 0, 0));
    if (position == haut)
        return;
    RECT ligne{};
    ligne.left = LVIR_BOUNDS;
    if (!SendMessageA(liste, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&ligne)) || ligne.bottom <= ligne.top)
        return;
    SendMessageA(liste, LVM_SCROLL, 0, (position - haut) * (ligne.bottom - ligne.top));
}

} // namespace

void T_EcrPrin::SuivreListe(std::optional<unsigned long long> octetsLus) {
    veille_.Suivre(JournalSource, octetsLus);
}

void T_EcrPrin::Veiller() {
    // A transfer holds the rows: what changed meanwhile is read once it has ended. A message
    // box shown from here runs its own loop, whose timer ticks must not look again meanwhile.
    if (bandeBloquee_ || !handle_ || veilleEnCours_)
        return;
    veilleEnCours_ = true;
    struct Fin {
        bool& drapeau;
        ~Fin() { drapeau = false; }
    } fin{veilleEnCours_};
    std::vector<FaxRecu> nouvelles;
    bool controleDisques = false;
    const auto changement = veille_.Tour(nouvelles, controleDisques);
    if (changement == SuiviJournal::Changement::Ajouts)
        AjouterLignes(nouvelles);
    else if (changement == SuiviJournal::Changement::Relire)
        RelireListe();
    if (controleDisques && disques_.Change())
        DisquesChanges();
}

void T_EcrPrin::AjouterLignes(const std::vector<FaxRecu>& fiches) {
    // The listed journal now goes on with these records, so that a transfer commits to the
    // journal as the list shows it and does not write them a second time.
    Empreinte suite(journalListe_.empreinte);
    suite.Ajouter(fiches);
    journalListe_.empreinte = suite.Valeur();
    journalListe_.octets += static_cast<long long>(fiches.size() * FaxRecu::Longueur);
    if (!fiches.empty())
        journalListe_.octetsIncomplets = 0;
    const std::vector<std::size_t> selection = Selection();
    const int focus = static_cast<int>(SendMessageA(liste_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    const int haut = static_cast<int>(SendMessageA(liste_, LVM_GETTOPINDEX, 0, 0));
    const bool toutes = !lignes_.empty() && selection.size() == lignes_.size();

    const std::vector<std::size_t> inserees = InsererLignes(lignes_, fiches);
    if (inserees.empty())
        return;
    // The rows keep their selection and the first row shown stays first; at the top of the
    // list, the new faxes above it come into view.
    const auto apres = PositionsApresInsertion(selection, inserees);
    std::vector<std::size_t> reperes;
    if (focus >= 0)
        reperes.push_back(static_cast<std::size_t>(focus));
    const auto focusApres = PositionsApresInsertion(reperes, inserees);
    const auto hautApres = PositionsApresInsertion({static_cast<std::size_t>(std::max(haut, 0))}, inserees);

    LVITEMA aucun{};
    aucun.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(liste_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&aucun));
    SendMessageA(liste_, LVM_SETITEMCOUNT, lignes_.size(), LVSICF_NOSCROLL);
    Selectionner(liste_, apres, toutes);
    if (!focusApres.empty())
        Focaliser(liste_, static_cast<int>(focusApres.front()));
    if (haut > 0)
        MettreEnHaut(liste_, static_cast<int>(hautApres.front()));
    InvalidateRect(liste_, nullptr, TRUE);
    tailles_.Mesurer(lignes_, RepSource);
    ListeChange();
}

bool T_EcrPrin::RechargerSansMessage() {
    try {
        ChargeListe();
        return true;
    } catch (...) {
        return false; // the rows read stay, the list shows what could be read
    }
}

void T_EcrPrin::RelireListe() {
    // The selected rows are known again by their records: they stay selected where they still are.
    std::set<std::array<unsigned char, FaxRecu::Longueur>> choisies;
    for (const std::size_t p : Selection())
        if (p < lignes_.size())
            choisies.insert(lignes_[p].Fiche().octets);
    const int haut = static_cast<int>(SendMessageA(liste_, LVM_GETTOPINDEX, 0, 0));
    RechargerSansMessage();
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < lignes_.size() && !choisies.empty(); ++i) {
        if (choisies.count(lignes_[i].Fiche().octets))
            positions.push_back(i);
    }
    Selectionner(liste_, positions, false);
    if (!positions.empty())
        Focaliser(liste_, static_cast<int>(positions.front()));
    if (haut > 0 && !lignes_.empty())
        MettreEnHaut(liste_, std::min(haut, static_cast<int>(lignes_.size()) - 1));
    ListeChange();
}

void T_EcrPrin::DisquesChanges() {
    if (bandeBloquee_)
        return;
    const char avant = disques_.Choisi();
    ChoisirLecteur(disques_.Rafraichir());
    // The disk's side of the list: an import reads its journal; an export to another disk too.
    if (direction_ && (!exportChoisi_ || disques_.Choisi() != avant)) {
        if (exportChoisi_)
            BtnExportClick();
        else {
            FixerCheminsImport();
            btnEnvoyer_.SetCaption(("Déplacer de " + Lecteur() + " vers C:").c_str());
            RelireListe();
        }
        return;
    }
    MesurerSelection(); // the target's free space
}

void T_EcrPrin::DisqueChoisi() {
    const char avant = disques_.Choisi();
    ChoisirLecteur(disques_.ChoixUtilisateur());
    if (disques_.Choisi() == avant)
        return;
    if (!direction_)
        avancement_.DemanderResume(handle_);
    else if (exportChoisi_)
        BtnExportClick();
    else
        BtnImportClick();
}
