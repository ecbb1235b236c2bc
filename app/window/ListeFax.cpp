/*
 * Shows rows that the control itself does not hold: it knows only their count and each position's
 * state, and asks Notifier for the texts as it draws. lignes_ and tailles_ run in parallel by
 * position, so what inserts or removes rows has to treat both alike, while journal_ describes the
 * journal the rows stand for. A full reading goes through Vider, Prendre and then Synchroniser;
 * until that last call the control still has the old count. Ajouter is the shorter way for a few
 * new records and updates the control itself. Selection and focus are kept by position in the
 * control, so they have to be moved or cleared whenever rows shift.
 */
#include "app/window/ListeFax.h"

#include "app/dialogs/SansProgramme.h"
#include "app/system/Densite.h"
#include "app/system/OuvrirFax.h"
#include "faxlist/Insertion.h"
#include "faxlist/Recherche.h"
#include "journal/Empreinte.h"
#include "transfer/carry/Transfert.h"

#include <commctrl.h>

#include <algorithm>

namespace {

struct Colonne {
    const char* legende;
    int largeur;
};
// A column's index here is the subitem number that Notifier passes to Texte, so changing the order
// means changing it there too. Widths are in 96-dpi pixels.
const std::array<Colonne, FaxRecu::NbColonnes> Colonnes{{{"Emetteur", 120},
                                                         {"Date", 58},
                                                         {"Heure", 55},
                                                         {"Fichier", 90},
                                                         {"Pages", 22},
                                                         {"Duree", 56},
                                                         {"Etat", 45},
                                                         {"Résol.", 45},
                                                         {"Vitesse", 46},
                                                         {"Taille", 60},
                                                         {"Remarque", 150}}};

// Selects the rows at these positions, or all of them at once.
void Selectionner(HWND liste, const std::vector<std::size_t>& positions, bool toutes) {
    // The mask limits the change to the selected bit, and rows not named keep theirs. A caller
    // that wants exactly these rows clears the old state first, as Ajouter and Rechoisir do.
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
    // An index of -1 means every item to LVM_SETITEMSTATE, so a negative position must not reach
    // it.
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
    // Report view scrolls by pixels, and all rows are as high as row 0, measured above. With rows
    // of 17 pixels, going from top row 10 to row 13 scrolls by 51, and to row 7 by -51.
    SendMessageA(liste, LVM_SCROLL, 0, (position - haut) * (ligne.bottom - ligne.top));
}

// Starting after -1 includes row 0 in the search; the result is -1 when no row has that state.
int Suivante(HWND liste, UINT etat) {
    return static_cast<int>(SendMessageA(liste, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), etat));
}

} // namespace

void ListeFax::Creer(HWND fenetre, int id, int dpi) {
    // LVS_OWNERDATA leaves the texts with lignes_, and LVS_SHOWSELALWAYS keeps the selection
    // visible while another control has the focus.
    liste_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0,
                             0, 0, fenetre, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleA(nullptr), nullptr);
    SendMessageA(liste_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
                 LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (int i = 0; i < static_cast<int>(Colonnes.size()); ++i) {
        LVCOLUMNA colonne{};
        colonne.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        colonne.fmt = LVCFMT_LEFT;
        largeurs96_[i] = Colonnes[i].largeur;
        colonne.cx = Echelle(Colonnes[i].largeur, dpi);
        colonne.pszText = const_cast<char*>(Colonnes[i].legende);
        colonne.iSubItem = i;
        SendMessageA(liste_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&colonne));
    }
}

void ListeFax::AppliquerPolice(HFONT police) {
    SendMessageA(liste_, WM_SETFONT, reinterpret_cast<WPARAM>(police), TRUE);
}

void ListeFax::ChangerDensite(int ancien, int dpi) {
    // From the 96-dpi widths, so that moving to and fro loses no pixel.
    for (int i = 0; i < static_cast<int>(largeurs96_.size()); ++i) {
        const int largeur = static_cast<int>(SendMessageA(liste_, LVM_GETCOLUMNWIDTH, i, 0));
        // A width that differs from the scaled one was set by the user and becomes the new base.
        // At 144 dpi a 120 column is 180 wide; dragged to 210 it is stored as 140, and so becomes
        // 280 at 192 dpi.
        if (largeur != Echelle(largeurs96_[i], ancien))
            largeurs96_[i] = MulDiv(largeur, DpiStandard, ancien);
        SendMessageA(liste_, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(Echelle(largeurs96_[i], dpi), 0));
    }
}

void ListeFax::RendreLargeurs(const std::array<int, FaxRecu::NbColonnes>& largeurs96, int dpi) {
    for (int i = 0; i < static_cast<int>(largeurs96_.size()); ++i) {
        if (largeurs96[i] > 0) {
            // The base is stored along with the control's width; otherwise the next ChangerDensite
            // would take the restored width for one the user had dragged.
            largeurs96_[i] = largeurs96[i];
            SendMessageA(liste_, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(Echelle(largeurs96_[i], dpi), 0));
        }
    }
}

void ListeFax::Activer(bool actif) {
    EnableWindow(liste_, actif);
}

std::vector<LigneFax> ListeFax::Vider() {
    complete_ = false;
    journal_ = JournalLu{};
    tailles_.Vider();
    std::vector<LigneFax> place;
    place.swap(lignes_);
    // clear() destroys the rows but keeps the capacity, so the caller receives an empty vector
    // with the old block, and lignes_ is left without one. The control keeps its old count
    // meanwhile, which is why Notifier checks each index.
    place.clear();
    return place;
}

void ListeFax::Prendre(std::vector<LigneFax> lignes, const JournalLu& journal, bool complete, TaillesLignes tailles,
                       const Direction& direction) {
    // Both folders are kept because they are needed long after the load: repSource_ to measure
    // added files, and both to open a fax.
    repSource_ = direction.RepSource;
    repFax_ = direction.RepFax;
    lignes_ = std::move(lignes);
    journal_ = journal;
    complete_ = complete;
    tailles_ = std::move(tailles);
}

void ListeFax::Synchroniser() {
    LVITEMA etat{};
    etat.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // States belong to positions: left in place, the old selection would fall on whichever faxes
    // now stand there.
    SendMessageA(liste_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&etat));
    SendMessageA(liste_, LVM_SETITEMCOUNT, lignes_.size(), 0);
    InvalidateRect(liste_, nullptr, TRUE);
}

ListeFax::Ajout ListeFax::Ajouter(const std::vector<FaxRecu>& fiches) {
    // The rows grow within the room the load left them: a larger block would hold the list
    // twice for a moment. Past that room the journal is listed again, at its new size.
    const std::size_t ajoutees = LignesAjoutees(fiches);
    // Tested before anything is modified, so that Relire leaves rows and journal as they were.
    // With a capacity of 1000 and 990 rows, ten more are taken and eleven are refused. Staying
    // within the capacity also means that the insertion needs no larger block.
    if (lignes_.capacity() - lignes_.size() < ajoutees)
        return Ajout::Relire;
    // The listed journal now goes on with these records, so that a transfer commits to the
    // journal as the list shows it and does not write them a second time.
    Empreinte suite(journal_.empreinte);
    // The fingerprint resumes from its stored value, so only the new records are run through it
    // and not the whole journal.
    suite.Ajouter(fiches);
    journal_.empreinte = suite.Valeur();
    journal_.octets += static_cast<long long>(fiches.size() * FaxRecu::Longueur);
    if (!fiches.empty())
        journal_.octetsIncomplets = 0;
    // The journal's figures are already brought up to date here, even when the records give no row
    // to show.
    if (ajoutees == 0)
        return Ajout::Aucune;
    // Nothing selected, as often: the control is not walked through a million rows to say so.
    const std::size_t choisies = NombreSelectionnees();
    // The positions are gathered only for a partial selection; a full one is restored with a
    // single message through toutes.
    const std::vector<std::size_t> selection = choisies > 0 && choisies < lignes_.size() ? Selection() : std::vector<std::size_t>{};
    const int focus = Suivante(liste_, LVNI_FOCUSED);
    const int haut = static_cast<int>(SendMessageA(liste_, LVM_GETTOPINDEX, 0, 0));
    // Must be worked out before the insertion changes size(). If all 5 rows are selected and 2
    // arrive, all 7 end up selected, the new ones included.
    const bool toutes = !lignes_.empty() && choisies == lignes_.size();

    // The positions returned here drive everything that follows: the sizes, the selection, the
    // focus and the first row shown are all shifted by the same list. A new row inserted at the
    // top moves a selected row 0 to row 1.
    const std::vector<std::size_t> inserees = InsererLignes(lignes_, fiches);
    tailles_.Inserer(lignes_, inserees, repSource_);
    // The rows keep their selection and focus and the first row shown stays first; at the
    // top of the list, the new faxes above it come into view.
    const auto apres = PositionsApresInsertion(selection, inserees);
    std::vector<std::size_t> reperes;
    if (focus >= 0)
        reperes.push_back(static_cast<std::size_t>(focus));
    const auto focusApres = PositionsApresInsertion(reperes, inserees);
    const auto hautApres = PositionsApresInsertion({static_cast<std::size_t>(std::max(haut, 0))}, inserees);

    // The old states go before the new ones are set, or they would stay on positions that now hold
    // other faxes. With neither selection nor focus there is nothing to clear.
    if (choisies > 0 || focus >= 0) {
        LVITEMA aucun{};
        aucun.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(liste_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&aucun));
    }
    // LVSICF_NOSCROLL keeps the control from moving the view when the count changes; MettreEnHaut
    // then does the only scrolling.
    SendMessageA(liste_, LVM_SETITEMCOUNT, lignes_.size(), LVSICF_NOSCROLL);
    Selectionner(liste_, apres, toutes);
    if (!focusApres.empty())
        Focaliser(liste_, static_cast<int>(focusApres.front()));
    if (haut > 0)
        MettreEnHaut(liste_, static_cast<int>(hautApres.front()));
    InvalidateRect(liste_, nullptr, TRUE);
    return Ajout::Ajoutees;
}

// Positions mean nothing after a new reading, so a selected row is noted by the bytes of its
// record. Identical records make one entry in the set, and Retrouver then selects every row that
// matches it. The first row shown is noted by position only.
ListeFax::Reperes ListeFax::Memoriser() const {
    Reperes reperes;
    for (const std::size_t p : Selection())
        if (p < lignes_.size())
            reperes.choisies.insert(lignes_[p].Fiche().octets);
    reperes.haut = static_cast<int>(SendMessageA(liste_, LVM_GETTOPINDEX, 0, 0));
    return reperes;
}

void ListeFax::Retrouver(const Reperes& reperes) {
    // The selected rows are known again by their records: they stay selected where they still are.
    std::vector<std::size_t> positions;
    // With nothing noted as selected the loop ends at once, without going through the rows.
    for (std::size_t i = 0; i < lignes_.size() && !reperes.choisies.empty(); ++i) {
        if (reperes.choisies.count(lignes_[i].Fiche().octets))
            positions.push_back(i);
    }
    // This only adds to the selection, so the control should have been cleared before, as
    // Synchroniser does.
    Selectionner(liste_, positions, false);
    if (!positions.empty())
        Focaliser(liste_, static_cast<int>(positions.front()));
    // The list may have become shorter: a top row of 40 noted before, with 30 rows now, becomes
    // row 29.
    if (reperes.haut > 0 && !lignes_.empty())
        MettreEnHaut(liste_, std::min(reperes.haut, static_cast<int>(lignes_.size()) - 1));
}

void ListeFax::Retirer(const std::vector<bool>& partis, bool copie) {
    // partis is indexed by the positions before removal, and the same flags go to rows and sizes
    // so that both still match. The control is not told here: its count and states stay old until
    // Synchroniser.
    RetirerLignes(lignes_, partis, copie);
    if (!copie)
        tailles_.Retirer(partis); // the files that stay are as they were measured
}

void ListeFax::Oublier() {
    tailles_.Vider();
    lignes_.clear();
    // clear() alone would keep the block allocated.
    lignes_.shrink_to_fit();
}

std::vector<std::size_t> ListeFax::Selection() const {
    std::vector<std::size_t> positions;
    int i = -1;
    // Each search starts after the row found last, so the positions come out in ascending order,
    // and -1 ends the loop.
    while ((i = static_cast<int>(SendMessageA(liste_, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0)
        positions.push_back(static_cast<std::size_t>(i));
    return positions;
}

std::size_t ListeFax::NombreSelectionnees() const {
    return static_cast<std::size_t>(SendMessageA(liste_, LVM_GETSELECTEDCOUNT, 0, 0));
}

unsigned long long ListeFax::OctetsSelectionnes() const {
    // Without a file-system call.
    const std::size_t nombre = NombreSelectionnees();
    if (nombre == 0)
        return 0;
    // Total() avoids the walk below, which sends one message for each selected row.
    if (nombre >= tailles_.Nombre())
        return tailles_.Total(); // every row: Ctrl+A on a million rows costs nothing
    unsigned long long octets = 0;
    int i = -1;
    while ((i = static_cast<int>(SendMessageA(liste_, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0)
        octets += tailles_.Taille(static_cast<std::size_t>(i));
    return octets;
}

std::size_t ListeFax::TiennentDans(const PlaceCible& place) const {
    // The transfer's rule, in its order; it stops at the first that does not fit: a disk's
    // worth of rows, never the whole list.
    Contenance contenance(place);
    std::size_t n = 0;
    int i = -1;
    // The order of the two conditions matters: Prendre is called only with a row that exists.
    // Counting by size alone, a room of 100 and rows of 60, 50 and 30 give 1: the 50 ends the
    // count, though the 30 would still have fitted.
    while ((i = static_cast<int>(SendMessageA(liste_, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0 &&
           contenance.Prendre(tailles_.Taille(static_cast<std::size_t>(i))))
        ++n;
    return n;
}

void ListeFax::Rechoisir(const std::vector<std::size_t>& positions) {
    LVITEMA aucun{};
    aucun.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(liste_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&aucun));
    Selectionner(liste_, positions, false);
    if (positions.empty())
        return;
    Focaliser(liste_, static_cast<int>(positions.front()));
    // FALSE asks for the whole row to be visible; a row partly cut at the edge is scrolled fully
    // into view.
    SendMessageA(liste_, LVM_ENSUREVISIBLE, positions.front(), FALSE);
}

void ListeFax::ToutSelectionner() {
    // Every row at once: the list reports it as one change.
    Selectionner(liste_, {}, true);
}

// The result is a row position, so "not found" has to be -1: 0 would name the first row. The
// notification comes in an ANSI and a wide form, and both end in the same search.
LRESULT ListeFax::Recherche(NMHDR& entete) const {
    if (entete.code == LVN_ODFINDITEMA) {
        const auto& recherche = reinterpret_cast<const NMLVFINDITEMA&>(entete);
        if (!(recherche.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !recherche.lvfi.psz)
            return -1;
        return ChercherEmetteur(lignes_, recherche.iStart, recherche.lvfi.psz, (recherche.lvfi.flags & LVFI_WRAP) != 0);
    }
    const auto& recherche = reinterpret_cast<const NMLVFINDITEMW&>(entete);
    if (!(recherche.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !recherche.lvfi.psz)
        return -1;
    // A length of -1 counts the terminating zero as well: two plain letters give n = 3, and the
    // resize below brings the string back to 2. If the conversion fails, n is 0 and the single
    // zero byte becomes an empty text.
    const int n = WideCharToMultiByte(CP_ACP, 0, recherche.lvfi.psz, -1, nullptr, 0, nullptr, nullptr);
    std::string debut(n > 0 ? static_cast<std::size_t>(n) : 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, recherche.lvfi.psz, -1, debut.data(), n, nullptr, nullptr);
    debut.resize(lstrlenA(debut.c_str()));
    return ChercherEmetteur(lignes_, recherche.iStart, debut, (recherche.lvfi.flags & LVFI_WRAP) != 0);
}

ListeFax::Notification ListeFax::Notifier(NMHDR& entete) {
    Notification n;
    switch (entete.code) {
    case LVN_GETDISPINFOA: {
        auto& item = reinterpret_cast<NMLVDISPINFOA&>(entete).item;
        // The control's count can be ahead of lignes_, for instance between Vider and
        // Synchroniser, so a row out of range is left without text.
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0 && item.iItem >= 0 &&
            static_cast<std::size_t>(item.iItem) < lignes_.size()) {
            tamponTexte_ = lignes_[static_cast<std::size_t>(item.iItem)].Texte(item.iSubItem);
            // Copies at most cchTextMax - 1 characters and always ends with a zero, so a long text
            // is cut to the control's buffer.
            lstrcpynA(item.pszText, tamponTexte_.c_str(), item.cchTextMax);
        }
        break;
    }
    case LVN_ITEMCHANGED: {
        const auto& changement = reinterpret_cast<NMLISTVIEW&>(entete);
        // The exclusive or leaves only the bits that differ. A row that merely gains the focus
        // sets changement but not selectionBasculee.
        n.selectionBasculee =
            (changement.uChanged & LVIF_STATE) && ((changement.uOldState ^ changement.uNewState) & LVIS_SELECTED);
        n.changement = (changement.uChanged & (LVIF_TEXT | LVIF_IMAGE | LVIF_STATE)) != 0;
        break;
    }
    case LVN_ODSTATECHANGED: { // range selections of an owner-data list
        const auto& changement = reinterpret_cast<NMLVODSTATECHANGE&>(entete);
        n.selectionBasculee = ((changement.uOldState ^ changement.uNewState) & LVIS_SELECTED) != 0;
        n.changement = true;
        break;
    }
    case LVN_ODFINDITEMA: // the search as the user types
    case LVN_ODFINDITEMW:
        n.resultat = Recherche(entete);
        break;
    case NM_DBLCLK:
        // iItem is -1 for a double-click outside the rows, which OuvrirLigne ignores.
        OuvrirLigne(reinterpret_cast<NMITEMACTIVATE&>(entete).iItem);
        break;
    }
    return n; // header clicks and the rest do nothing
}

void ListeFax::OuvrirLigne(int position) {
    // The negative test comes first, since -1 cast to size_t would be a huge number.
    if (position < 0 || static_cast<std::size_t>(position) >= lignes_.size())
        return;
    HWND fenetre = GetParent(liste_);
    SignalerOuverture(fenetre,
                      OuvrirImageFax(fenetre, repSource_, lignes_[static_cast<std::size_t>(position)].FichierAffiche(),
                                     repFax_));
}

void ListeFax::OuvrirCourante() {
    // The focus can be on no row at all, after Synchroniser for instance; without a selected row
    // either, Enter does nothing.
    int ligne = Suivante(liste_, LVNI_FOCUSED);
    if (ligne < 0)
        ligne = Suivante(liste_, LVNI_SELECTED);
    if (ligne >= 0)
        OuvrirLigne(ligne);
}
