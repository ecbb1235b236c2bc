#include "app/system/ModeErreurs.h"

namespace {

constexpr UINT SansBoites = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;

} // namespace

void TaireBoitesSystemeProcessus() {
    // Windows before Vista cannot read the mode without setting it: it is set with our bits
    // first, so that no instant runs without them, then with the bits it had besides.
    const UINT ancien = SetErrorMode(SansBoites);
    if ((ancien | SansBoites) != SansBoites)
        SetErrorMode(ancien | SansBoites);
}

FonctionModeFil FonctionModeFilSysteme() {
    HMODULE noyau = GetModuleHandleA("kernel32.dll");
    return noyau
               ? reinterpret_cast<FonctionModeFil>(reinterpret_cast<void*>(GetProcAddress(noyau, "SetThreadErrorMode")))
               : nullptr;
}

void TaireBoitesSystemeFil(FonctionModeFil modeFil) {
    if (modeFil && modeFil(SansBoites, nullptr))
        return;
    // No thread mode: the process's, which the whole program wants anyway; never put back,
    // so the window's thread is never left without it halfway through a transfer.
    TaireBoitesSystemeProcessus();
}

void TaireBoitesSystemeFil() {
    TaireBoitesSystemeFil(FonctionModeFilSysteme());
}
