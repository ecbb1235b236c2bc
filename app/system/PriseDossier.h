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
    // The change notification, or INVALID_HANDLE_VALUE; the second closes one that failed.
    HANDLE NotificationChangement() const { return notification_; }
    void PerdreNotificationChangement();
    // WM_DEVICECHANGE: the query-remove, the removal failed or done, a drive arrived.
    void Avis(WPARAM evenement, LPARAM donnees);

    // For the tests: the handles opened here and not yet closed (counted as Windows opens and
    // closes them, not read from a handle's value, which Windows hands out again), and the one
    // the notices name.
    int PoigneesTenues() const { return tenues_; }
    HANDLE PoigneeLecteur() const { return lecteur_; }

private:
    void Tenir();
    void Lacher();
    void Desinscrire();
    void Rendre(HANDLE& poignee, BOOL(WINAPI* fermer)(HANDLE));

    HWND fenetre_ = nullptr;
    std::string dossier_;
    bool amovible_ = false;
    HANDLE notification_ = INVALID_HANDLE_VALUE;
    HANDLE lecteur_ = INVALID_HANDLE_VALUE;
    HANDLE lecteurLache_ = INVALID_HANDLE_VALUE; // the value the notices name after it was closed
    HDEVNOTIFY inscription_ = nullptr;
    char lache_ = 0; // the drive let go for a removal, until it fails or the drive comes back
    int tenues_ = 0; // handles opened and not closed yet
};
