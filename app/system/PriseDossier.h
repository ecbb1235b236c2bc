#pragma once
// What Tramel holds open on the listed journal's folder: a change notification and, on a
// removable drive, a handle on the drive through which Windows asks before removing it. A
// USB stick can then be ejected ("Retirer le périphérique en toute sécurité"): on the
// query-remove everything held there is closed, and held again when the removal failed or
// the drive came back.

#include <windows.h>

#include <string>

class PriseDossier {
public:
    PriseDossier() = default;
    ~PriseDossier() { Fermer(); }
    PriseDossier(const PriseDossier&) = delete;
    PriseDossier& operator=(const PriseDossier&) = delete;

    // Watches this folder, also for removal notices when its drive is removable; unless that
    // drive was let go for a removal still pending.
    void Ouvrir(HWND fenetre, const std::string& dossier, bool amovible);
    // Lets go of everything, the registration for notices too.
    void Fermer();
    // The change notification, or INVALID_HANDLE_VALUE; Perdre closes one that failed.
    HANDLE Notification() const { return notification_; }
    void PerdreNotification();
    // WM_DEVICECHANGE: the query-remove, the removal failed or done, a drive arrived.
    void Avis(WPARAM evenement, LPARAM donnees);

    // For the tests: the handles open on the folder's drive, and the one the notices name.
    int PoigneesTenues() const;
    HANDLE PoigneeLecteur() const { return lecteur_; }

private:
    void Tenir();
    void Lacher();
    void Desinscrire();

    HWND fenetre_ = nullptr;
    std::string dossier_;
    bool amovible_ = false;
    HANDLE notification_ = INVALID_HANDLE_VALUE;
    HANDLE lecteur_ = INVALID_HANDLE_VALUE;
    HANDLE lecteurLache_ = INVALID_HANDLE_VALUE; // the value the notices name after it was closed
    HDEVNOTIFY inscription_ = nullptr;
    char lache_ = 0; // the drive let go for a removal, until it fails or the drive comes back
};
