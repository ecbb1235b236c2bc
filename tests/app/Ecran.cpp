/*
 * Prepares what the window tests stand on and drives the window as a user or Windows would. The
 * free functions set win.ini, the registry key and the folder behind A:, then send controls the
 * messages of a click or a selection. AvecFenetre builds on them: OuvrirFenetre puts the settings
 * in place before it creates the window, and TearDown leaves the thread's queue without a quit
 * message. Its waiting methods share one message loop, TraiterMessages, and note a quit in quitte,
 * whereas Pomper drops it unrecorded.
 */
#include "tests/app/Ecran.h"

#include "app/system/Densite.h"

#include <commctrl.h>

#include <cstdlib>
#include <stdexcept>

void ReglerCheminFax(const std::string& valeur) {
    // An empty value still writes the key, with nothing after the equals sign; only a null pointer
    // would delete it.
    WritePrivateProfileStringA("telviopro", "Path", valeur.c_str(), "win.ini");
}

void RetirerSectionTelvio() {
    // A null key name deletes the whole section, not just its Path.
    WritePrivateProfileStringA("telviopro", nullptr, nullptr, "win.ini");
}

std::string CheminWindows(const std::string& cheminUnix) {
    // The path must be absolute: "/tmp/a" gives "Z:\tmp\a", while "tmp/a" would depend on the
    // current folder of Z:.
    std::string chemin = "Z:" + cheminUnix;
    for (char& c : chemin)
        if (c == '/')
            c = '\\';
    return chemin;
}

void OublierReglages() {
    // The call fails when the key does not exist; the result is ignored, since nothing is then
    // remembered anyway.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Tramel");
}

std::string DossierDisquette() {
    const char* unix = std::getenv("TRAMEL_DISQUETTE");
    if (!unix)
        throw std::runtime_error("TRAMEL_DISQUETTE is not set: run the tests through scripts/wine-run");
    return CheminWindows(unix) + "\\";
}

void ViderDisquette() {
    ViderDossier(DossierDisquette());
}

SansDisquette::SansDisquette() {
    std::string d = DossierDisquette();
    // Without its final backslash the path names the folder itself, so the suffix below extends
    // that name instead of pointing inside the folder.
    d.pop_back();
    MoveFileA(d.c_str(), (d + ".absente").c_str());
}

SansDisquette::~SansDisquette() {
    std::string d = DossierDisquette();
    d.pop_back();
    // The folder comes back under its own name with the files it held.
    MoveFileA((d + ".absente").c_str(), d.c_str());
}

DWORD ModeErreursEffectif() {
    // SetErrorMode hands back the mode it replaces, so setting 0 reads the process's mode and the
    // next call restores it.
    const UINT processus = SetErrorMode(0);
    SetErrorMode(processus);
    using LireModeFil = DWORD(WINAPI*)();
    DWORD fil = 0;
    // Looked up at run time: where kernel32 lacks the function the pointer is null, fil stays 0
    // and the process's mode alone is returned.
    if (auto lire = reinterpret_cast<LireModeFil>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetThreadErrorMode"))))
        fil = lire();
    return processus | fil;
}

std::string ContenuImage(const std::string& nom) {
    return "II*\0image de " + nom;
}

void DossierFax::Remplir(const std::vector<FaxRecu>& fiches) {
    CreateDirectoryA(Recus().c_str(), nullptr);
    EcrireOctets(Journal(), OctetsJournal(fiches));
    for (const auto& f : fiches)
        EcrireOctets(Recus() + f.Fichier(), ContenuImage(f.Fichier()));
}

void Pomper(T_EcrPrin* fenetre) {
    MSG m;
    // Several rounds with a pause between them also catch messages posted a little late, by a
    // handler or another thread. A call lasts at least about 50 ms.
    for (int tour = 0; tour < 5; ++tour) {
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            // A message the window has taken as a keyboard command must not be dispatched as well,
            // or it would act twice.
            if (m.message == WM_QUIT || (fenetre && fenetre->TraduireMessage(m)))
                continue;
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        Sleep(10);
    }
}

void Cliquer(HWND fenetre, int x, int y) {
    // Sent rather than posted: the handlers have run when Cliquer returns, and the real cursor
    // plays no part.
    SendMessageA(fenetre, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(fenetre, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void SelectionnerLigne(HWND liste, int position, bool selectionnee) {
    LVITEMA etat{};
    // Only the selected bit changes; the row's focus is left alone. A position of -1 applies the
    // change to every row.
    etat.stateMask = LVIS_SELECTED;
    etat.state = selectionnee ? LVIS_SELECTED : 0;
    SendMessageA(liste, LVM_SETITEMSTATE, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&etat));
}

std::string TexteCellule(HWND liste, int ligne, int colonne) {
    char tampon[260] = "";
    LVITEMA item{};
    item.iSubItem = colonne;
    item.pszText = tampon;
    item.cchTextMax = sizeof tampon;
    SendMessageA(liste, LVM_GETITEMTEXTA, static_cast<WPARAM>(ligne), reinterpret_cast<LPARAM>(&item));
    return tampon;
}

RECT PlaceDansParent(HWND controle) {
    RECT r;
    GetWindowRect(controle, &r);
    // A RECT is read here as two points, its top-left and bottom-right corners, both turned from
    // screen to parent coordinates.
    MapWindowPoints(nullptr, GetParent(controle), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void AvecFenetre::SetUpTestSuite() {
    T_EcrPrin::EnregistrerClasses(GetModuleHandleA(nullptr));
}

void AvecFenetre::OuvrirFenetre(const std::string& dossierFax) {
    ReglerCheminFax(dossierFax);
    OublierReglages();
    fenetre.Creer();
    fenetre.Afficher(SW_SHOWNORMAL);
    Pomper();
}

void AvecFenetre::TearDown() {
    // A test may already have closed its window, which leaves no handle to destroy.
    if (fenetre.Handle())
        DestroyWindow(fenetre.Handle());
    Pomper();
    MSG m;
    // Takes a quit still pending after Pomper's rounds, which the next test would otherwise find.
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

int AvecFenetre::LignesAffichees() const {
    return static_cast<int>(SendMessageA(fenetre.Liste(), LVM_GETITEMCOUNT, 0, 0));
}

namespace {

// True when the quit message came.
bool TraiterMessages(HWND fenetre) {
    MSG m;
    bool quitte = false;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            quitte = true;
            // The loop goes on after a quit, so the messages behind it are still handled.
            continue;
        }
        // IsDialogMessageA gives Tab and the arrows their dialog meaning and dispatches what it
        // accepts; only the rest is dispatched here.
        if (!fenetre || !IsDialogMessageA(fenetre, &m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    return quitte;
}

} // namespace

bool AvecFenetre::AttendreFinTransfert() {
    const DWORD debut = GetTickCount();
    // The room measured again after it too.
    while (fenetre.Handle() && (fenetre.TransfertEnCours() || fenetre.LectureEnCours())) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32 ms.
        if (GetTickCount() - debut > 30000)
            return false;
        // The call stands left of ||: the other way round, once quitte is true, no further message
        // would be handled and the wait could not end.
        quitte = TraiterMessages(fenetre.Handle()) || quitte;
        // Wakes for a message or after 10 ms, so a state that changes without any message is
        // noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    Pomper();
    return true;
}

bool AvecFenetre::AttendreLecture() {
    const DWORD debut = GetTickCount();
    while (fenetre.Handle() && fenetre.LectureEnCours()) {
        if (GetTickCount() - debut > 30000)
            return false;
        quitte = TraiterMessages(fenetre.Handle()) || quitte;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void AvecFenetre::ChoisirExport() {
    fenetre.BtnExportClick();
    EXPECT_TRUE(AttendreLecture()) << "the export's journal listed";
}

void AvecFenetre::ChoisirImport() {
    fenetre.BtnImportClick();
    EXPECT_TRUE(AttendreLecture()) << "the import's journal listed";
}

void AvecFenetre::PomperPendant(unsigned ms) {
    const DWORD debut = GetTickCount();
    while (GetTickCount() - debut < ms) {
        quitte = TraiterMessages(fenetre.Handle()) || quitte;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void AvecFenetre::ChangerDensite(int dpi) {
    RECT cadre, client;
    GetWindowRect(fenetre.Handle(), &cadre);
    GetClientRect(fenetre.Handle(), &client);
    RECT suggere = cadre;
    // The borders, the frame's width less the client's, are added unscaled to the scaled client
    // width. At 192 dpi the client area becomes 1502 by 706.
    suggere.right = cadre.left + (cadre.right - cadre.left - client.right) + Echelle(751, dpi);
    suggere.bottom = cadre.top + (cadre.bottom - cadre.top - client.bottom) + Echelle(353, dpi);
    SendMessageA(fenetre.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggere));
    Pomper();
}
