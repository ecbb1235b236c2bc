#include "app/system/PriseDossier.h"

#include "journal/SansBoiteSysteme.h"

#include <dbt.h>

namespace {

// The drive letter of a folder, upper case; 0 for a network or relative folder.
char Lettre(const std::string& dossier) {
    if (dossier.size() < 2 || dossier[1] != ':')
        return 0;
    const char c = dossier[0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

void PriseDossier::Ouvrir(HWND fenetre, const std::string& dossier, bool amovible) {
    // A drive let go of stays so, its registration kept to hear whether the removal failed.
    const bool lache = lache_ && lache_ == Lettre(dossier) && Lettre(dossier_) == lache_;
    if (lache)
        Lacher();
    else
        Fermer();
    fenetre_ = fenetre;
    dossier_ = dossier;
    amovible_ = amovible;
    if (!lache)
        Tenir();
}

void PriseDossier::Tenir() {
    SansBoiteSysteme sansBoite;
    notification_ = FindFirstChangeNotificationA(dossier_.c_str(), FALSE,
                                                 FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                                     FILE_NOTIFY_CHANGE_LAST_WRITE);
    tenues_ += notification_ != INVALID_HANDLE_VALUE ? 1 : 0;
    if (!amovible_ || !Lettre(dossier_))
        return;
    const std::string racine = std::string(1, Lettre(dossier_)) + ":\\";
    lecteur_ = CreateFileA(racine.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    tenues_ += lecteur_ != INVALID_HANDLE_VALUE ? 1 : 0;
    if (lecteur_ == INVALID_HANDLE_VALUE || !fenetre_)
        return;
    DEV_BROADCAST_HANDLE filtre{};
    filtre.dbch_size = sizeof filtre;
    filtre.dbch_devicetype = DBT_DEVTYP_HANDLE;
    filtre.dbch_handle = lecteur_;
    inscription_ = RegisterDeviceNotificationA(fenetre_, &filtre, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void PriseDossier::Rendre(HANDLE& poignee, BOOL(WINAPI* fermer)(HANDLE)) {
    if (poignee != INVALID_HANDLE_VALUE && fermer(poignee))
        --tenues_;
    poignee = INVALID_HANDLE_VALUE;
}

void PriseDossier::Lacher() {
    Rendre(notification_, FindCloseChangeNotification);
    Rendre(lecteur_, CloseHandle);
}

void PriseDossier::Desinscrire() {
    if (inscription_)
        UnregisterDeviceNotification(inscription_);
    inscription_ = nullptr;
    lecteurLache_ = INVALID_HANDLE_VALUE;
}

void PriseDossier::Fermer() {
    Lacher();
    Desinscrire();
    dossier_.clear();
}

void PriseDossier::PerdreNotificationChangement() {
    Rendre(notification_, FindCloseChangeNotification);
}

void PriseDossier::Avis(WPARAM evenement, LPARAM donnees) {
    if (evenement == DBT_DEVICEARRIVAL) {
        // The drive let go came back: held again, unless the folder followed is another now.
        if (lache_ && lache_ == Lettre(dossier_) && notification_ == INVALID_HANDLE_VALUE) {
            lache_ = 0;
            Desinscrire();
            Tenir();
        }
        lache_ = 0;
        return;
    }
    const auto* entete = reinterpret_cast<const DEV_BROADCAST_HDR*>(donnees);
    if (!entete || entete->dbch_devicetype != DBT_DEVTYP_HANDLE)
        return;
    const auto& avis = *reinterpret_cast<const DEV_BROADCAST_HANDLE*>(donnees);
    const bool nous = (inscription_ && avis.dbch_hdevnotify == inscription_) ||
                      (avis.dbch_handle != INVALID_HANDLE_VALUE &&
                       (avis.dbch_handle == lecteur_ || avis.dbch_handle == lecteurLache_));
    if (!nous)
        return;
    switch (evenement) {
    case DBT_DEVICEQUERYREMOVE: // closed, the registration kept to hear whether the removal failed
        lache_ = Lettre(dossier_);
        lecteurLache_ = lecteur_;
        Lacher();
        break;
    case DBT_DEVICEQUERYREMOVEFAILED:
        lache_ = 0;
        Lacher();
        Desinscrire();
        Tenir();
        break;
    case DBT_DEVICEREMOVEPENDING:
    case DBT_DEVICEREMOVECOMPLETE:
        Lacher();
        Desinscrire();
        break;
    }
}
