#pragma once
// A worn disk under the journal's writes, through the seam EcritureFiche: the chosen call lands
// with one byte of its middle flipped, yet reports every byte written. Une: the writes after it
// go through. Toujours: every later write at that place (the same file, the same offset) lands
// damaged too, as on a worn spot of the disk; writes elsewhere go through.

#include "journal/Identite.h"
#include "journal/Journal.h"

#include <optional>
#include <string>

#include <windows.h>

enum class Usure { Une, Toujours };

class EcritureAbimee {
public:
    // n: the call of EcritureFiche to damage, counted from 1 from now on.
    EcritureAbimee(int n, Usure usure) {
        n_ = n;
        usure_ = usure;
        appels_ = 0;
        abimees_ = 0;
        endroit_.reset();
        EcritureFiche = &Ecrire;
    }
    ~EcritureAbimee() { EcritureFiche = WriteFile; }
    EcritureAbimee(const EcritureAbimee&) = delete;
    EcritureAbimee& operator=(const EcritureAbimee&) = delete;

    static int Appels() { return appels_; }
    static int Abimees() { return abimees_; }

private:
    struct Endroit {
        IdentiteFichier fichier;
        long long position;
    };

    static BOOL WINAPI Ecrire(HANDLE h, LPCVOID octets, DWORD n, LPDWORD ecrits, LPOVERLAPPED) {
        ++appels_;
        LARGE_INTEGER zero{}, ici{};
        SetFilePointerEx(h, zero, &ici, FILE_CURRENT);
        const Endroit endroit{IdentiteDe(h), ici.QuadPart};
        if (appels_ == n_)
            endroit_ = endroit;
        const bool abimee = appels_ == n_ || (usure_ == Usure::Toujours && endroit_ && n > 0 &&
                                              endroit_->fichier == endroit.fichier &&
                                              endroit_->position == endroit.position);
        if (!abimee || n == 0)
            return WriteFile(h, octets, n, ecrits, nullptr);
        ++abimees_;
        std::string copie(static_cast<const char*>(octets), n);
        copie[n / 2] = static_cast<char>(copie[n / 2] ^ 0x5A);
        DWORD faits = 0;
        if (!WriteFile(h, copie.data(), n, &faits, nullptr))
            return FALSE;
        *ecrits = faits;
        return TRUE;
    }

    static inline int n_ = 0, appels_ = 0, abimees_ = 0;
    static inline Usure usure_ = Usure::Une;
    static inline std::optional<Endroit> endroit_;
};
