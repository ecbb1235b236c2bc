// Hand-off to the fax program: started in its folder, failures reported in English, and
// the window closes whatever happens.

#include "app/system/Lancement.h"
#include "app/window/UE_Tramel.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"

#include <gtest/gtest.h>

namespace {

// Checks a launch in two halves: the mapping from result codes to messages on its own, then a real
// click on the button with the fax program present and with it absent. The fixture's click helper
// hands back the boxes it saw, so both window tests judge the outcome by those boxes and by the
// window's handle having gone.
TEST(TexteLancement, ReportsOnlyTheListedResults) {
    EXPECT_EQ(TexteEchecLancement(2), "The specified file was not found.");
    EXPECT_EQ(TexteEchecLancement(0), "The operating system is out of memory or resources.");
    EXPECT_EQ(TexteEchecLancement(11), "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
    EXPECT_EQ(TexteEchecLancement(32), "The specified dynamic-link library was not found.");
    for (std::uintptr_t muet : {1u, 4u, 6u, 7u, 9u, 10u, 12u, 25u, 33u, 42u})
        EXPECT_FALSE(TexteEchecLancement(muet).has_value()) << muet;
}

class Lancement : public AvecFenetre {
protected:
    void SetUp() override {
        SetEnvironmentVariableA("TRAMEL_TEST", "1"); // the stand-in then starts silently
        OuvrirFenetre(fax.Chemin());
    }
    std::vector<DialogueVu> Lancer(std::vector<Reponse> reponses, unsigned delai) {
        GuetteurDialogues guetteur(reponses, {}, delai);
        // The watcher has to exist before the click, because a modal box would keep the click from
        // returning until someone answers it.
        Cliquer(fenetre.BtnStartFax(), 10, 10);
        auto vus = guetteur.Resultats();
        Pomper();
        return vus;
    }
    DossierFax fax;
};

TEST_F(Lancement, StartsTheFaxProgramInItsFolderAndCloses) {
    ASSERT_TRUE(CopyFileA(CheminWindows(TELVIO_EXE).c_str(), (fax.Chemin() + "Telvio.exe").c_str(), FALSE));
    EXPECT_TRUE(Lancer({Reponse::Rien}, 500).empty());
    EXPECT_FALSE(IsWindow(fenetre.Handle()));

    const std::string trace = fax.Chemin() + "Telvio.lancement";
    // The program runs as a process of its own, so its trace is awaited by polling: 100 waits of
    // 100 ms, ten seconds at most.
    for (int i = 0; i < 100 && !Existe(trace); ++i)
        Sleep(100);
    ASSERT_TRUE(Existe(trace)) << "the stand-in did not start";
    std::string dossier = LireOctets(trace);
    // Line ends and closing backslashes go here, and the expected folder loses its own last
    // backslash below, so both sides have the same form before a comparison that ignores case.
    while (!dossier.empty() && (dossier.back() == '\n' || dossier.back() == '\r' || dossier.back() == '\\'))
        dossier.pop_back();
    std::string attendu = fax.Chemin();
    attendu.pop_back();
    EXPECT_EQ(lstrcmpiA(dossier.c_str(), attendu.c_str()), 0) << dossier;
}

TEST_F(Lancement, MissingProgramIsReportedAndTheWindowStillCloses) {
    auto vus = Lancer({Reponse::Entree}, 10000);
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].texte, "The specified file was not found.");
    EXPECT_FALSE(vus[0].icone);
    EXPECT_FALSE(IsWindow(fenetre.Handle()));
}

} // namespace
