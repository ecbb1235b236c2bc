#pragma once
// Support of the office-day window tests: another program appending to a journal, and a
// wait for a state while the window's messages are handled.

#include "tests/app/Ecran.h"
#include "tests/support/Programme.h"

#include <commctrl.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Appends the records to the journal from a process of its own (the fax program's part);
// true once that process has written them and ended.
inline bool AjouterParAutreProgramme(const std::string& journal, const std::vector<FaxRecu>& fiches) {
    const DossierTemporaire dossier;
    const std::string octets = dossier.Chemin() + "fiches.bin";
    EcrireOctets(octets, OctetsJournal(fiches));
    std::string ligne =
        std::string("\"") + CheminWindows(AJOUT_FICHE_EXE) + "\" \"" + journal + "\" \"" + octets + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    DWORD code = 1;
    const bool fini =
        WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0 && GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return fini && code == 0;
}

// The window test's fixture, waiting for a state while handling the window's messages.
class AvecFenetreBureau : public AvecFenetre {
protected:
    bool AttendreEtat(const std::function<bool()>& etat) {
        return Attendre(
            [&] {
                PomperPendant(20);
                return etat();
            },
            std::chrono::seconds(15));
    }
    std::vector<int> LignesSelectionnees() const {
        std::vector<int> positions;
        // Each answer after the one before, so that a list that answered wrongly ends the loop.
        for (int i = -1;;) {
            const int suivante = static_cast<int>(
                SendMessageA(fenetre.Liste(), LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED));
            if (suivante <= i || suivante >= LignesAffichees())
                break;
            positions.push_back(i = suivante);
        }
        return positions;
    }
    std::vector<std::string> Emetteurs() const {
        std::vector<std::string> noms;
        for (int i = 0; i < LignesAffichees(); ++i)
            noms.push_back(TexteCellule(fenetre.Liste(), i, 0));
        return noms;
    }
};
