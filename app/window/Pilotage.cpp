#include "app/window/Pilotage.h"

#include "app/dialogs/MenuHistorique.h"
#include "app/dialogs/Rapport.h"
#include "app/system/Boites.h"
#include "app/system/Lancement.h"
#include "app/window/Bandeau.h"
#include "app/window/ListeFax.h"
#include "faxlist/Chargement.h"
#include "faxlist/Conversion.h"
#include "journal/Journal.h"
#include "journal/Protection.h"
#include "transfer/words/Causes.h"
#include "transfer/disks/Chemins.h"
#include "transfer/disks/Direction.h"
#include "transfer/history/Historique.h"
#include "transfer/words/Attente.h"
#include "transfer/words/Reprise.h"
#include "transfer/disks/Espace.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char RemedeSansDossierFax[] =
    "Win.ini ne donne pas le dossier du programme de fax (clé Path de la section [telviopro]) : lancez une fois le "
    "programme de fax pour qu'il l'inscrive, puis relancez celui-ci.";

// "10:42", the band's time of a transfer.
std::string HeureCourante() {
    SYSTEMTIME maintenant;
    GetLocalTime(&maintenant);
    char texte[8];
    wsprintfA(texte, "%02u:%02u", maintenant.wHour, maintenant.wMinute);
    return texte;
}

// Runs an action when the scope is left, whichever way.
template <class F> class EnSortant {
public:
    explicit EnSortant(F action) : action_(std::move(action)) {}
    ~EnSortant() { action_(); }
    EnSortant(const EnSortant&) = delete;
    EnSortant& operator=(const EnSortant&) = delete;

private:
    F action_;
};

} // namespace

Pilotage::Pilotage(FenetrePilotee& fenetre, ListeFax& liste, Bandeau& bande)
    : fenetre_(fenetre), liste_(liste), bande_(bande) {}

bool Pilotage::Commencer() {
    char valeur[1024] = "";
    GetPrivateProfileStringA("telviopro", "Path", "", valeur, sizeof valeur, "Win.ini");
    if (valeur[0] == '\0') {
        DialogueErreur("Je ne peux pas localiser le répertoire Telvio\n" + std::string(RemedeSansDossierFax),
                       {"&Abandon"});
        return false;
    }
    direction_ = SansDirection(valeur, bande_.Disques().Rafraichir()); // the fax program's folder, read once
    direction_.FichierHistorique = CheminHistoriqueParDefaut();
    SignalerNoteHistorique(); // what the end of the last session could not tell
    AjouterMenuHistorique(fenetre_.Handle());
    veille_.Demarrer(fenetre_.Handle());
    DemanderResume(); // the empty list says to choose a direction
    return true;
}

void Pilotage::Finir() {
    Avancement& avancement = bande_.PanneauAvancement();
    if (avancement.EnCours()) { // destroyed without a close: the report is still told
        avancement.Arreter();
        rapportApresFermeture_ = RapportInterrompu(avancement.Terminer(), SensDe(direction_));
    }
    avancement.Attendre(); // the worker never outlives the rows
    if (LectureEnCours())
        KillTimer(fenetre_.Handle(), IdMinuterieLecture);
    lecture_ = Lecture::Aucune;
    lecteur_.Annuler();
    lecteur_.Attendre(); // nor does the listing
    sonde_.Attendre();
    veille_.Finir();
    liste_.Oublier();
}

void Pilotage::DemanderResume() {
    bande_.DemanderResume(fenetre_.Handle());
}

void Pilotage::MontrerResume() {
    const unsigned long long octets = listee_ ? liste_.OctetsSelectionnes() : 0;
    const std::size_t nombre = liste_.NombreSelectionnees();
    const std::optional<PlaceCible>& place = bande_.Place();
    const std::size_t tiennent =
        listee_ && place && !ToutTient(nombre, octets, *place) ? liste_.TiennentDans(*place) : nombre;
    bande_.MontrerResume(listee_, nombre, octets, tiennent);
}

void Pilotage::ListeChange() {
    bande_.ActiverEnvoyer(liste_.NombreSelectionnees() > 0 && !bande_.Bloquee() && listee_ && !LectureEnCours());
    DemanderResume();
}

void Pilotage::MesurerSelection(bool retablir) {
    Lire(Lecture::Mesure, retablir);
}

void Pilotage::SynchroniserListe() {
    liste_.Synchroniser();
    ListeChange();
}

void Pilotage::SuivreJournal(std::optional<unsigned long long> octetsLus) {
    veille_.Suivre(direction_.JournalSource, typeSource_, octetsLus);
}

void Pilotage::ChargeListe() {
    RelireListe();
}

void Pilotage::Lire(Lecture genre, bool retablir, std::vector<LigneFax> place) {
    // The read under way is given up for this one, which does its work too, for the paths of now.
    if (LectureEnCours()) {
        genre = std::max(genre, lecture_);
        retablir = retablir || retablirDemande_;
    }
    lecture_ = genre;
    retablirDemande_ = retablir;
    debutLecture_ = GetTickCount();
    DemandeLecture demande;
    demande.generation = ++generation_;
    demande.direction = direction_;
    demande.retablir = retablir;
    demande.lire = genre != Lecture::Mesure;
    demande.place = std::move(place);
    bande_.PanneauPatience().Cacher(); // told again if this read lasts
    lecteur_.Demander(fenetre_.Handle(), std::move(demande));
    SetTimer(fenetre_.Handle(), IdMinuterieLecture, PeriodeLecture, nullptr);
    ListeChange(); // the send button waits for the read
}

void Pilotage::FinLecture() {
    lecture_ = Lecture::Aucune;
    retablirDemande_ = false;
    KillTimer(fenetre_.Handle(), IdMinuterieLecture);
    bande_.PanneauPatience().Cacher();
}

void Pilotage::TicLecture() {
    if (!LectureEnCours()) {
        KillTimer(fenetre_.Handle(), IdMinuterieLecture);
        return;
    }
    const DWORD duree = GetTickCount() - debutLecture_;
    if (duree >= DelaiSansReponse) {
        // A worn floppy may still answer, a read at a time: its result is taken when it comes.
        // Meanwhile the band says what to do, and the direction's button asks again.
        KillTimer(fenetre_.Handle(), IdMinuterieLecture);
        bande_.PanneauPatience().SansReponse(TexteSansReponse(direction_.RepDisquette));
    } else if (duree >= DelaiAnnonce && !bande_.PanneauPatience().Visible())
        bande_.PanneauPatience().Lecture(TexteLecture(direction_.RepDisquette));
}

void Pilotage::Abandonner() {
    // The thread cannot be interrupted in a read: what it brings back later is dropped.
    const Lecture genre = lecture_;
    ++generation_;
    lecteur_.Annuler();
    FinLecture();
    if (genre == Lecture::Choix) {
        // Both directions can be chosen again. The rows of the other are gone: so is the
        // following of their journal, and the new one is not looked at on this thread.
        veille_.Arreter();
        EchecDirection();
    } else
        ListeChange(); // the rows listed before stay, as they were
}

void Pilotage::LectureTerminee() {
    LectureFaite faite;
    if (!lecteur_.Resultat(faite) || !LectureEnCours() || faite.generation != generation_)
        return; // the user has moved on: a read given up, or asked again since
    const Lecture genre = lecture_;
    FinLecture();
    // Journals put back after a power cut cut their replacement short, told before the list.
    for (const std::string& texte : faite.retablis) {
        AfficherMessage(texte);
        if (LectureEnCours() || faite.generation != generation_)
            return; // something else was asked meanwhile
    }
    switch (genre) {
    case Lecture::Choix:
        PrendreListe(faite);
        if (!faite.echec.empty()) {
            EchecDirection();
            AfficherMessage(faite.echec);
            return;
        }
        listee_ = true;
        bande_.DirectionChoisie(exportChoisi_, LegendeDirection());
        ListeChange();
        SignalerFinIncomplete();
        break;
    case Lecture::Relecture: {
        // The selected rows are known again by their records.
        const ListeFax::Reperes reperes = liste_.Memoriser();
        PrendreListe(faite);
        liste_.Retrouver(reperes);
        ListeChange();
        break;
    }
    case Lecture::ApresTransfert:
        PrendreListe(faite);
        if (!faite.echec.empty()) {
            AfficherMessage("Fichier journal inaccessible");
            return;
        }
        SignalerFinIncomplete();
        break;
    case Lecture::Mesure:
        AppliquerMesures(faite);
        ListeChange();
        break;
    case Lecture::Aucune:
        break;
    }
}

void Pilotage::PrendreListe(LectureFaite& faite) {
    // Rows read before a failure stay listed, unsorted.
    Listage& l = faite.listage;
    typeSource_ = faite.typeSource;
    liste_.Prendre(std::move(l.lignes), l.journal, l.complete, std::move(faite.tailles), direction_);
    SuivreJournal(l.complete ? std::optional(static_cast<unsigned long long>(l.journal.octets)) : std::nullopt);
    SynchroniserListe();
    AppliquerMesures(faite);
    // A date that is not a number ends the sort; the load itself has succeeded.
    if (l.echec == Listage::Echec::Aucun && !l.erreurTri.empty())
        BoiteErreurDefaut(l.erreurTri);
}

void Pilotage::AppliquerMesures(const LectureFaite& faite) {
    const Direction& d = direction_;
    bande_.FixerCible(faite.place, d.RepCible, d.RepDisquette);
    bande_.FixerProtection(faite.protection);
    DemanderResume();
}

void Pilotage::ChoisirDirection(FaireDirection faire, bool exporter) {
    direction_ = faire(direction_);
    bande_.OublierFait();
    RegarderDisques(Occasion::Direction);
    // Until its journal is read no direction is listed: the other's rows go at once and the
    // send button waits. Their journal's news wait too (Veiller), and the read follows its own.
    listee_ = false;
    std::vector<LigneFax> place = liste_.Vider();
    SynchroniserListe();
    bande_.DirectionEnLecture(exporter);
    Lire(Lecture::Choix, true, std::move(place));
}

std::string Pilotage::LegendeDirection() const {
    const std::string lecteur = direction_.Lecteur();
    return exportChoisi_ ? "Copier de C: vers " + lecteur : "Déplacer de " + lecteur + " vers C:";
}

void Pilotage::EchecDirection() {
    // The send button would act on the paths of a direction whose journal could not be read,
    // under the caption of another: it waits for a direction that loads. Both directions stay
    // open, so that the user can go back to the one that worked.
    listee_ = false;
    bande_.AucuneDirection();
    ListeChange();
}

void Pilotage::SignalerFinIncomplete() {
    // A torn journal's tail, told once the list is read.
    const std::size_t incomplets = liste_.Journal().octetsIncomplets;
    if (incomplets == 0)
        return;
    AfficherMessage("Le journal " + direction_.JournalSource + " se termine par un enregistrement incomplet de " +
                    std::to_string(incomplets) + (incomplets == 1 ? " octet" : " octets") +
                    ", qui a été laissé de côté.\nChaque fax que le journal liste en entier est affiché.");
}

void Pilotage::Exporter() {
    exportChoisi_ = true;
    ChoisirDirection(DirectionExport, true);
}

void Pilotage::Importer() {
    exportChoisi_ = false;
    ChoisirDirection(DirectionImport, false);
}

void Pilotage::Envoyer() {
    if (bande_.Bloquee() || !listee_ || LectureEnCours())
        return; // one transfer at a time, and only in a direction that loaded
    const Direction& d = direction_;
    if (!d.ModeCopie() && !liste_.Complete()) {
        // Rewriting the source journal from part of it would lose the records never read.
        AfficherMessage("Le journal n'a pas pu être lu en entier : aucun fax n'a été déplacé.\n"
                        "Choisissez de nouveau la direction pour relire le journal.");
        NoterRefus(d, "journal lu en partie", true);
        return;
    }
    // The disks are checked and the target journal opened by the worker, off the window's
    // thread: a refusal comes back as its end, told by FinTransfert. The band meanwhile shows the
    // transfer under way, whose "Arrêter" stands.
    Avancement& avancement = bande_.PanneauAvancement();
    envoyees_ = liste_.Selection();
    avancement.Demarrer(fenetre_.Handle(), d, bande_.Disques().Retenu(), liste_.Lignes(), liste_.Journal(),
                        envoyees_, liste_.OctetsSelectionnes());
    BloquerBande(true);
    SetFocus(avancement.BtnArreter());
}

void Pilotage::Arreter() {
    if (LectureEnCours()) {
        Abandonner();
        return;
    }
    bande_.PanneauAvancement().Arreter();
}

bool Pilotage::PeutFermer() {
    Avancement& avancement = bande_.PanneauAvancement();
    if (!avancement.EnCours())
        return true;
    // The worker commits what it carried; its end closes the window.
    fermerApresTransfert_ = true;
    avancement.Arreter();
    return false;
}

void Pilotage::FinSession() {
    bande_.PanneauAvancement().Attendre();
    GarderFinHistorique(direction_.FichierHistorique);
}

void Pilotage::FinTransfert(int dpi) {
    Avancement& avancement = bande_.PanneauAvancement();
    if (!avancement.EnCours())
        return;
    const BilanTransfert bilan = avancement.Terminer();
    if (const std::optional<AvantEnvoi> refus = avancement.PrendreRefus()) {
        RefuserEnvoi(*refus);
        return;
    }
    bande_.OublierFait();
    const SensTransfert sens = SensDe(direction_);
    std::string fait = TexteFait(bilan, sens, HeureCourante());
    // The faxes that stayed stay chosen, and only they: the next press sends them. A list to be
    // read again (sourceChangee) loses its selection: nothing is said of one.
    const std::vector<std::size_t> restees =
        bilan.sourceChangee ? std::vector<std::size_t>{} : LignesRestees(envoyees_, bilan, direction_.ModeCopie());
    std::string reprise = TexteReprise(bilan, sens, restees.size(), exportChoisi_ ? "Copier" : "Déplacer");
    EnSortant debloquer([this, &fait, &reprise] {
        if (fenetre_.Handle()) {
            BloquerBande(false);
            // The rows are in place again: from here a selection change ends it.
            bande_.FixerFait(std::move(fait), std::move(reprise));
            DemanderResume();
        }
    });
    liste_.Retirer(bilan.partis, direction_.ModeCopie());
    if (!direction_.ModeCopie()) {
        SynchroniserListe(); // after a move the rows that stay are shown again
        // From the end of what the rows stand for: records another writer added during the
        // transfer were kept behind them, and are to be listed as they are found.
        SuivreJournal(liste_.Complete() ? std::optional(static_cast<unsigned long long>(liste_.Journal().octets))
                                        : std::nullopt);
    }
    liste_.Rechoisir(restees);
    MesurerSelection();
    if (fermerApresTransfert_) {
        rapportApresFermeture_ = RapportInterrompu(bilan, sens);
        DestroyWindow(fenetre_.Handle());
        return;
    }
    const RapportTransfert rapport = FaireRapport(bilan, sens);
    if (!rapport.phrase.empty())
        AfficherRapport(fenetre_.Handle(), dpi, rapport);
    SignalerEchecHistorique(direction_.FichierHistorique);
    // The rows stand for a journal that is no longer there, or for a disk no longer in the drive.
    if ((bilan.sourceChangee || !bilan.restesSurPremierDisque.empty()) && fenetre_.Handle())
        RelireApresTransfert();
}

void Pilotage::RefuserEnvoi(const AvantEnvoi& refus) {
    // Nothing was carried: the rows and their selection are as they were.
    BloquerBande(false);
    DemanderResume();
    const Direction& d = direction_;
    if (!fermerApresTransfert_)
        AfficherMessage(refus.message);
    NoterRefus(d, refus.note, true);
    if (fermerApresTransfert_) {
        DestroyWindow(fenetre_.Handle());
        return;
    }
    if (!fenetre_.Handle())
        return; // the box let the window go
    if (refus.refus == AvantEnvoi::Refus::DisqueParti)
        RegarderDisques(Occasion::Transfert);
    else if (refus.refus == AvantEnvoi::Refus::SourceProtegee)
        MesurerSelection();
}

void Pilotage::RelireApresTransfert() {
    Lire(Lecture::ApresTransfert, false);
}

void Pilotage::BloquerBande(bool bloquer) {
    bande_.Bloquer(bloquer);
    liste_.Activer(!bloquer);
    ListeChange();
    // "Arrêter" had the focus and is gone (Windows gave it to the panel): the list takes it back,
    // so the rows still selected show in the highlight colour, not in the grey of a list without
    // focus. Not while another window is active: its user is there, and the list gets the focus
    // when ours is activated again.
    if (!bloquer && GetActiveWindow() == fenetre_.Handle())
        SetFocus(liste_.Handle());
}

void Pilotage::LancerTelvioEtQuitter() {
    LancerTelvio(direction_.RepFax);
    PostMessageA(fenetre_.Handle(), WM_CLOSE, 0, 0);
}

void Pilotage::Veiller() {
    // A transfer holds the rows: what changed meanwhile is read once it has ended. A message
    // box shown from here runs its own loop, whose timer ticks must not look again meanwhile.
    if (bande_.Bloquee() || !fenetre_.Handle() || veilleEnCours_ || LectureEnCours())
        return;
    veilleEnCours_ = true;
    EnSortant fin([this] { veilleEnCours_ = false; });
    std::vector<FaxRecu> nouvelles;
    const auto changement = veille_.Tour(nouvelles);
    const auto ajout =
        changement == SuiviJournal::Changement::Ajouts ? liste_.Ajouter(nouvelles) : ListeFax::Ajout::Aucune;
    if (ajout == ListeFax::Ajout::Ajoutees)
        ListeChange();
    else if (changement == SuiviJournal::Changement::Relire || ajout == ListeFax::Ajout::Relire)
        RelireListe();
}

void Pilotage::RelireListe() {
    Lire(Lecture::Relecture, false);
}

void Pilotage::RegarderDisques(Occasion occasion) {
    // During a transfer the band stays as it is; the next act looks again.
    if (SonderDisques(occasion) && !bande_.Bloquee() && fenetre_.Handle())
        sonde_.Demander(fenetre_.Handle());
}

void Pilotage::DisquesSondes() {
    std::vector<Disque> disques;
    std::string lecteurs;
    if (!sonde_.Resultat(disques, lecteurs) || bande_.Bloquee())
        return;
    const char avant = bande_.Disques().Choisi();
    if (bande_.Disques().Appliquer(std::move(disques), lecteurs))
        DisquesChanges(avant);
    else
        veille_.RegarderUneFois(); // another floppy may carry the same volume's name and number
}

void Pilotage::DisquesChanges(char avant) {
    // A disk put in or taken out updates the disk list, the free space and, on its side, the list.
    if (bande_.Bloquee())
        return;
    ListeDisques& disques = bande_.Disques();
    direction_.RepDisquette = RacineDe(disques.Choisi());
    if (lecture_ == Lecture::Choix) { // the direction under way is read from the disk there now
        exportChoisi_ ? Exporter() : Importer();
        return;
    }
    // The disk's side of the list: an import reads its journal; an export to another disk too.
    if (listee_ && (!exportChoisi_ || disques.Choisi() != avant)) {
        if (exportChoisi_)
            ChangerCibleExport();
        else {
            direction_ = DirectionImport(direction_);
            bande_.LegendeEnvoyer(LegendeDirection());
            RelireListe();
        }
        return;
    }
    bande_.OublierFait(); // its advice spoke of the disk that was there
    MesurerSelection();   // the target's free space
}

void Pilotage::DisqueChoisi() {
    ListeDisques& disques = bande_.Disques();
    const char avant = disques.Choisi();
    direction_.RepDisquette = RacineDe(disques.ChoixUtilisateur());
    if (disques.Choisi() == avant)
        return;
    if (lecture_ == Lecture::Choix) // the choice under way is made again on that disk
        exportChoisi_ ? Exporter() : Importer();
    else if (!listee_)
        DemanderResume();
    else if (exportChoisi_)
        ChangerCibleExport();
    else
        Importer();
}

void Pilotage::ChangerCibleExport() {
    // The list is the fax program's journal, which another disk does not change: the chosen
    // faxes stay chosen, and the band tells of the new disk's room. A list not read whole is
    // read again, as choosing the direction does.
    if (!liste_.Complete()) {
        Exporter();
        return;
    }
    direction_ = DirectionExport(direction_);
    bande_.OublierFait(); // it spoke of the other disk
    RegarderDisques(Occasion::Direction);
    bande_.LegendeEnvoyer(LegendeDirection());
    MesurerSelection(true); // its journal put back too, as choosing the direction does
}
