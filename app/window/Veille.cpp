#include "app/window/Veille.h"

#include "journal/SansBoiteSysteme.h"

void Veille::Demarrer(HWND fenetre) {
    fenetre_ = fenetre;
    SetTimer(fenetre, IdMinuterie, Periode, nullptr);
}

void Veille::FermerNotification() {
    if (notification_ != INVALID_HANDLE_VALUE)
        FindCloseChangeNotification(notification_);
    notification_ = INVALID_HANDLE_VALUE;
}

void Veille::Suivre(const std::string& journal, std::optional<unsigned long long> octetsLus) {
    FermerNotification();
    suiviJournal_.Commencer(journal, octetsLus);
    const std::size_t coupure = journal.find_last_of("\\/:");
    std::string dossier = coupure == std::string::npos ? std::string(".") : journal.substr(0, coupure + 1);
    // Without a notification (a drive without a disk, a folder that may not be watched), the
    // periodic check alone follows the journal.
    SansBoiteSysteme sansBoite;
    notification_ = FindFirstChangeNotificationA(
        dossier.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
}

void Veille::Arreter() {
    FermerNotification();
    suiviJournal_.Arreter();
}

void Veille::Finir() {
    Arreter();
    if (fenetre_)
        KillTimer(fenetre_, IdMinuterie);
    fenetre_ = nullptr;
}

SuiviJournal::Changement Veille::Tour(std::vector<FaxRecu>& nouvelles, bool& controleDisques) {
    nouvelles.clear();
    tour_ = (tour_ + 1) % ToursParControle;
    controleDisques = tour_ == 0;
    bool regarder = controleDisques;
    if (notification_ != INVALID_HANDLE_VALUE && WaitForSingleObject(notification_, 0) == WAIT_OBJECT_0) {
        regarder = true;
        if (!FindNextChangeNotification(notification_))
            FermerNotification();
    }
    if (!regarder || !suiviJournal_.Actif())
        return SuiviJournal::Changement::Aucun;
    return suiviJournal_.Verifier(nouvelles);
}
