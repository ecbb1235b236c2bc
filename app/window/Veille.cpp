#include "app/window/Veille.h"

#include "transfer/disks/Chemins.h"
#include "transfer/disks/Regards.h"

void Veille::Demarrer(HWND fenetre) {
    fenetre_ = fenetre;
    SetTimer(fenetre, IdMinuterie, Periode, nullptr);
}

void Veille::Suivre(const std::string& journal, UINT typeLecteur, std::optional<unsigned long long> octetsLus) {
    regard_.Suivre(fenetre_, journal, octetsLus);
    const std::string dossier = DossierDe(journal);
    // Without a notification (a drive without a disk, a folder that may not be watched), the
    // periodic check alone follows the journal, where it may look.
    parMinuterie_ = SuivreParMinuterie(typeLecteur);
    prise_.Ouvrir(fenetre_, dossier, !parMinuterie_);
    // Records added between the load and the notification's start (during a transfer, say)
    // would wait for the next change: the next tick looks once.
    regardDu_ = true;
}

void Veille::Arreter() {
    prise_.Fermer();
    regard_.Arreter();
}

void Veille::Finir() {
    Arreter();
    regard_.Attendre();
    if (fenetre_)
        KillTimer(fenetre_, IdMinuterie);
    fenetre_ = nullptr;
}

SuiviJournal::Changement Veille::Tour(std::vector<FaxRecu>& nouvelles) {
    nouvelles.clear();
    SuiviJournal::Changement trouve{};
    if (regard_.Resultat(trouve, nouvelles))
        return trouve;
    tour_ = (tour_ + 1) % ToursParControle;
    bool regarder = (tour_ == 0 && parMinuterie_) || regardDu_;
    regardDu_ = false;
    const HANDLE notification = prise_.NotificationChangement();
    if (notification != INVALID_HANDLE_VALUE && WaitForSingleObject(notification, 0) == WAIT_OBJECT_0) {
        regarder = true;
        if (!FindNextChangeNotification(notification))
            prise_.PerdreNotificationChangement();
    }
    if (regarder)
        regard_.Demander();
    return SuiviJournal::Changement::Aucun;
}
