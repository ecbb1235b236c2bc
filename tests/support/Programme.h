#pragma once
// Support of the tests that start Tramel.exe as a process of its own: the process, killed if
// it still runs when the test lets go of it, and a wait for a condition with a time limit.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

class Programme {
public:
    explicit Programme(const std::string& chemin) {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::string ligne = "\"" + chemin + "\"";
        demarre_ = CreateProcessA(chemin.c_str(), ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                                  &pi_) != FALSE;
        erreur_ = demarre_ ? 0 : GetLastError();
    }
    ~Programme() {
        if (!demarre_)
            return;
        Tuer();
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    Programme(const Programme&) = delete;
    Programme& operator=(const Programme&) = delete;

    bool Demarre() const { return demarre_; }
    DWORD Erreur() const { return erreur_; }
    // True once the process has ended, waiting up to ms for it.
    bool Fini(DWORD ms = 0) const { return WaitForSingleObject(pi_.hProcess, ms) == WAIT_OBJECT_0; }
    DWORD Id() const { return pi_.dwProcessId; }
    HANDLE Processus() const { return pi_.hProcess; }
    void Tuer() const {
        if (!Fini()) {
            TerminateProcess(pi_.hProcess, 1);
            Fini(5000);
        }
    }

private:
    bool demarre_ = false;
    DWORD erreur_ = 0;
    PROCESS_INFORMATION pi_{};
};

// Asks the condition every 20 ms until it holds or the time is up; says whether it held.
inline bool Attendre(const std::function<bool()>& condition, std::chrono::milliseconds delai) {
    const auto fin = std::chrono::steady_clock::now() + delai;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= fin)
            return false;
        Sleep(20);
    }
    return true;
}
