// Start-up: the fax folder read from Win.ini, or the error dialog and no window.

#include "app/window/UE_Tramel.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"

#include <gtest/gtest.h>

namespace {

// Takes each pending WM_QUIT off the thread's queue and tells whether there was one. The filter
// runs from WM_QUIT to WM_QUIT, so other messages stay queued for their windows. Asking consumes
// the answer: a second call gives false unless a new quit was posted in between.
bool QuitterDemande() {
    MSG m;
    bool demande = false;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        demande = true;
    return demande;
}

// The queue belongs to the thread, which the tests share: it is purged before and after each test
// so that a quit posted by one window is not counted for the next.
class Demarrage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { T_EcrPrin::EnregistrerClasses(GetModuleHandleA(nullptr)); }
    void SetUp() override { QuitterDemande(); }
    void TearDown() override { QuitterDemande(); }
};

// nom becomes the end of the test's name, so it must be unique and hold only letters, digits and
// underscores, as GoogleTest requires. With sectionPresente the section exists and its Path is
// empty; without it the whole section is gone.
struct CasSansDossier {
    const char* nom;
    bool sectionPresente;
    Reponse fermeture;
};

class DemarrageSansDossier : public Demarrage, public ::testing::WithParamInterface<CasSansDossier> {};

TEST_P(DemarrageSansDossier, ShowsErrorDialogAndNeverShowsTheWindow) {
    if (GetParam().sectionPresente)
        ReglerCheminFax("");
    else
        RetirerSectionTelvio();

    // The watcher must stand before Creer, because the box opens inside that call and waits there
    // for its answer.
    GuetteurDialogues guetteur({GetParam().fermeture}, "&Abandon");
    T_EcrPrin fenetre;
    fenetre.Creer();
    auto vus = guetteur.Resultats();

    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].titre, "Erreur");
    EXPECT_EQ(vus[0].texte, "Je ne peux pas localiser le répertoire Telvio\nWin.ini ne donne pas le dossier du "
                            "programme de fax (clé Path de la section [telviopro]) : lancez une fois le programme de "
                            "fax pour qu'il l'inscrive, puis relancez celui-ci.");
    EXPECT_EQ(vus[0].boutons, std::vector<std::string>{"&Abandon"});
    EXPECT_TRUE(vus[0].icone);
    EXPECT_TRUE(vus[0].fermeParReponse);

    EXPECT_TRUE(QuitterDemande());
    EXPECT_FALSE(fenetre.AfficherAuDemarrage());
    // Even an explicit request to show must leave the window hidden after the failed start.
    fenetre.Afficher(SW_SHOWNORMAL);
    EXPECT_FALSE(IsWindowVisible(fenetre.Handle()));
    EXPECT_TRUE(fenetre.DirectionCourante().RepFax.empty());
    EXPECT_TRUE(fenetre.Lignes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cas, DemarrageSansDossier,
                         ::testing::Values(CasSansDossier{"NoSection_ClosedByButton", false, Reponse::Bouton},
                                           CasSansDossier{"NoSection_ClosedByCloseBox", false, Reponse::CaseFermeture},
                                           CasSansDossier{"EmptyPath_ClosedByButton", true, Reponse::Bouton},
                                           CasSansDossier{"EmptyPath_ClosedByCloseBox", true, Reponse::CaseFermeture}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Demarrage, KeepsThePathExactlyAsReadAndShowsTheWindow) {
    const std::string sansBarre = "C:\\FAX";
    // 3 characters of "C:\" and 1497 of filler make 1500, more than the 1023 that are kept.
    const std::string long1500 = "C:\\" + std::string(1497, 'x');
    std::size_t longueur = 0; // of the last path kept
    for (const std::string& valeur : {std::string("C:\\TELVIO\\"), sansBarre, long1500}) {
        ReglerCheminFax(valeur);
        QuitterDemande(); // left by the window of the previous round
        GuetteurDialogues guetteur({Reponse::Rien}, {}, 300);
        T_EcrPrin fenetre;
        fenetre.Creer();
        EXPECT_TRUE(guetteur.Resultats().empty()) << "no box at start-up";
        // substr stops at the end of a shorter string, so "C:\FAX" is compared whole, its missing
        // final backslash included; only the 1500 characters are cut, to 1023.
        EXPECT_EQ(fenetre.DirectionCourante().RepFax, valeur.substr(0, 1023));
        longueur = fenetre.DirectionCourante().RepFax.size();
        EXPECT_TRUE(fenetre.AfficherAuDemarrage());
        EXPECT_FALSE(QuitterDemande());
        fenetre.Afficher(SW_SHOWNORMAL);
        EXPECT_TRUE(IsWindowVisible(fenetre.Handle()));
    }
    // Holds for the last round only, so the long path has to stay last in the list above.
    EXPECT_EQ(longueur, 1023u);
}

} // namespace
