// Windows' own disk boxes never come up on the worker: its thread fails critical errors
// itself, with the thread mode where Windows has one and the process's where it has not.

#include "app/system/ModeErreurs.h"
#include "tests/app/Ecran.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

struct Essai {
    FonctionModeFil modeFil;
    DWORD mode = 0;
};

DWORD WINAPI Travailler(void* p) {
    auto* essai = static_cast<Essai*>(p);
    TaireBoitesSystemeFil(essai->modeFil);
    essai->mode = ModeErreursEffectif();
    return 0;
}

TEST(ModeErreurs, TheWorkerFailsCriticalErrorsOnWindowsWithAndWithoutAThreadMode) {
    struct Cas {
        const char* quoi;
        FonctionModeFil modeFil;
    };
    ASSERT_NE(FonctionModeFilSysteme(), nullptr) << "this Windows has a thread mode";
    const Cas cas[] = {{"Windows 7 and later", FonctionModeFilSysteme()}, {"Windows XP and Vista", nullptr}};
    const UINT avant = SetErrorMode(0);
    for (const Cas& c : cas) {
        SetErrorMode(0); // as a process that never set it
        Essai essai{c.modeFil};
        HANDLE fil = CreateThread(nullptr, 0, Travailler, &essai, 0, nullptr);
        ASSERT_NE(fil, nullptr);
        ASSERT_EQ(WaitForSingleObject(fil, 10000), WAIT_OBJECT_0);
        CloseHandle(fil);
        EXPECT_EQ(essai.mode & SEM_FAILCRITICALERRORS, static_cast<DWORD>(SEM_FAILCRITICALERRORS)) << c.quoi;
    }
    SetErrorMode(avant);
}

TEST(ModeErreurs, TheProcessKeepsTheModesItHadAndFailsCriticalErrors) {
    const UINT avant = SetErrorMode(SEM_NOGPFAULTERRORBOX);
    TaireBoitesSystemeProcessus();
    const UINT apres = SetErrorMode(avant);
    EXPECT_EQ(apres & (SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX),
              static_cast<UINT>(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX));
}

} // namespace
