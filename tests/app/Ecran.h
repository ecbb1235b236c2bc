#pragma once
// Support of the window tests: Win.ini, drive A:, the fax folder, and driving controls
// as Windows would.

#include "app/window/UE_Tramel.h"
#include "app/controls/WindowText.h"
#include "journal/FaxRecu.h"
#include "tests/support/Fichiers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

// Win.ini of the test prefix.
void ReglerCheminFax(const std::string& valeur);
void RetirerSectionTelvio();

// What the program remembers per user (window place, chosen disk) forgotten: a first start.
void OublierReglages();

// Drive A: is a folder of the test run; the tests empty it, and take it away for "no disk".
std::string DossierDisquette(); // Windows path of the folder behind A:, with final backslash
void ViderDisquette();
class SansDisquette {
public:
    SansDisquette();
    ~SansDisquette();
    SansDisquette(const SansDisquette&) = delete;
    SansDisquette& operator=(const SansDisquette&) = delete;
};

// A fax program's folder: Recu.jrn, Recus\ with one image file per record.
struct DossierFax {
    DossierTemporaire dossier;
    std::string Chemin() const { return dossier.Chemin(); }
    std::string Journal() const { return dossier.Chemin() + "Recu.jrn"; }
    std::string Recus() const { return dossier.Chemin() + "Recus\\"; }
    void Remplir(const std::vector<FaxRecu>& fiches);
};
// The image file content used for a fax, so moved and copied files can be told apart.
std::string ContenuImage(const std::string& nom);

// Handles messages waiting for this thread (posted closes, repaints); given the window,
// through its keyboard handling first, as the program's message loop does.
void Pomper(T_EcrPrin* fenetre = nullptr);
// Left click at a point of a window's client area.
void Cliquer(HWND fenetre, int x, int y);
void SelectionnerLigne(HWND liste, int position, bool selectionnee);
std::string TexteCellule(HWND liste, int ligne, int colonne);
RECT PlaceDansParent(HWND controle);
// The critical-error mode the calling thread runs with: its own where Windows has one,
// joined to the process's.
DWORD ModeErreursEffectif();
// The Windows path of a Linux path (Wine's drive Z:).
std::string CheminWindows(const std::string& cheminUnix);

// The main window on a fax folder, shown; destroyed at the end, its quit message taken away.
class AvecFenetre : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    // A first start: nothing remembered from an earlier test.
    void OuvrirFenetre(const std::string& dossierFax);
    void TearDown() override;
    int LignesAffichees() const;
    // Handles the window's messages as the program's loop does until the transfer under
    // way has ended, its report is closed and the target's room measured again, or the window
    // is gone. False after 30 s.
    bool AttendreFinTransfert();
    // The same loop until the disk read under way outside a transfer (a direction's journal,
    // the target's room) has been taken, its boxes answered. False after 30 s.
    bool AttendreLecture();
    // A direction's button pressed as its handler, then its journal listed.
    void ChoisirExport();
    void ChoisirImport();
    // The same loop for a while.
    void PomperPendant(unsigned ms);
    // As Windows does when the window reaches a monitor of that density: the frame it
    // suggests holds the client area of 96 dpi scaled (frames keep their size under Wine).
    void ChangerDensite(int dpi);
    bool quitte = false; // the loops above took the quit message

    T_EcrPrin fenetre;
};
