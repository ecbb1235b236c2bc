// The message box, the error dialog and the default error box, as the user sees them and
// as the keyboard and the mouse close them.

#include "app/system/Application.h"
#include "app/system/Boites.h"
#include "app/system/Fil.h"
#include "tests/support/Dialogues.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

// The paths are narrow strings in Windows-1252, one byte per letter, so the accented row checks
// the lower-casing of bytes above 127.
struct CasTitre {
    const char* chemin;
    const char* titre;
};

// The rows fix the order of the steps: the folder goes first, then the text is cut at the first
// dot left, then all but its first character is put in lower case. "Z:\\a.b\\XY.EXE" gives
// "XY.EXE", "XY", "Xy"; cutting before removing the folder would stop at "Z:\\a". A name that
// begins with its dot leaves an empty title.
TEST(TitreApplication, IsTheFileNameUpToItsFirstDotWithItsOtherLettersInLowerCase) {
    const CasTitre cas[] = {
        {"TRAMEL.EXE", "Tramel"},
        {"C:\\X\\TRAMEL.EXE", "Tramel"},
        {"C:\\Prog\\tramel.exe", "tramel"}, // the first character is left as it is
        {"MON.PROG.EXE", "Mon"},
        {"mon.prog.exe", "mon"},
        {"ABC", "Abc"},
        {"Z:\\a.b\\XY.EXE", "Xy"},   // a folder's dot does not count
        {"C:\\Fax\\ÉTÉ.EXE", "Été"}, // Windows-1252 letters too
        {"C:\\Fax\\.EXE", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TitreApplication(c.chemin), c.titre) << c.chemin;
}

// The expected title depends on the name of the test executable, so renaming that program means
// changing this string.
TEST(TitreApplication, OfThisProgramComesFromItsFile) {
    EXPECT_EQ(TitreApplication(), "test_app");
}

struct CasTexte {
    const char* message;
    const char* texte;
};

// The last byte is compared with '.', which is 46: ')' is 41 and '-' is 45, so they get nothing,
// while '/' is 47 and gets a period. The comparison has to be unsigned, since é is 233 in
// Windows-1252 and would be -23 as a signed char. An empty message has no last byte and stays
// empty.
TEST(TexteErreurDefaut, AddsAPeriodOnlyAfterACharacterCodedAboveIt) {
    const CasTexte cas[] = {
        {"Fichier introuvable", "Fichier introuvable."},
        {"Erreur d'écriture.", "Erreur d'écriture."},
        {"Code (5)", "Code (5)"},      // ')' comes before '.'
        {"Vérifié", "Vérifié."},       // é is a byte above 127
        {"Chemin A:/", "Chemin A:/."}, // '/' is just above '.'
        {"Trois -", "Trois -"},        // '-' is just below it
        {"", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteErreurDefaut(c.message), c.texte) << c.message;
}

// Where a box must stand: centred on the screen, its text no wider than half the screen.
void VerifierPlace(const DialogueVu& vu) {
    const int cxEcran = GetSystemMetrics(SM_CXSCREEN);
    const int cyEcran = GetSystemMetrics(SM_CYSCREEN);
    // Halving integers drops a fraction on both sides, so two pixels of difference are allowed: on
    // a screen 1024 wide, a middle from 510 to 514 passes.
    EXPECT_NEAR((vu.cadre.left + vu.cadre.right) / 2, cxEcran / 2, 2);
    EXPECT_NEAR((vu.cadre.top + vu.cadre.bottom) / 2, cyEcran / 2, 2);
    // The limit applies to the text's rectangle and not to the whole box, which may be wider.
    EXPECT_LE(vu.cadreTexte.right - vu.cadreTexte.left, cxEcran / 2);
}

// A text long enough to need several lines at half the screen's width.
std::string TexteLong() {
    std::string texte;
    // Whole sentences of 52 characters are added until 600 is reached, so twelve of them give 624.
    while (texte.size() < 600)
        texte += "Le journal du fax est introuvable sur la disquette. ";
    // Drops the space after the last sentence, leaving 623 characters that end with a period.
    texte.pop_back();
    return texte;
}

class BoiteMessage : public ::testing::TestWithParam<Reponse> {};

TEST_P(BoiteMessage, ShowsItsTextUnchangedUnderTheTitleWithOneOkThatTheKeyPresses) {
    // The watcher must exist before the box opens, because this thread is held by the box until
    // something closes it.
    GuetteurDialogues guetteur({GetParam()});
    AfficherMessage("Fichier journal inaccessible");
    const auto vus = guetteur.Resultats();

    // An assertion that ends the test here keeps the lines below from indexing an empty vector.
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].titre, TitreApplication());
    EXPECT_EQ(vus[0].texte, "Fichier journal inaccessible");
    EXPECT_EQ(vus[0].boutons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(vus[0].icone);
    EXPECT_TRUE(vus[0].fermeParReponse);
    VerifierPlace(vus[0]);
}

INSTANTIATE_TEST_SUITE_P(Touches, BoiteMessage, ::testing::Values(Reponse::Entree, Reponse::Echap),
                         [](const auto& info) { return info.param == Reponse::Entree ? "Enter" : "Escape"; });

TEST(BoiteMessageLongue, WrapsItsTextWithinHalfTheScreen) {
    GuetteurDialogues guetteur({Reponse::Entree});
    AfficherMessage(TexteLong());
    const auto vus = guetteur.Resultats();
    ASSERT_EQ(vus.size(), 1u);
    // The wrapping must be a matter of drawing: line breaks put into the text itself would fail
    // this comparison.
    EXPECT_EQ(vus[0].texte, TexteLong());
    VerifierPlace(vus[0]);
}

struct CasErreur {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* nom;
    Reponse reponse;
    bool ferme; // closed by that answer
    int retour; // what the dialog returns once closed (by the watcher if not by the answer)
};

class DialogueErreurFermeture : public ::testing::TestWithParam<CasErreur> {};

TEST_P(DialogueErreurFermeture, ShowsTheErrorAndClosesOnlyByItsButtonOrItsCloseBox) {
    // The label tells the watcher which button to press when the answer is Reponse::Bouton.
    GuetteurDialogues guetteur({GetParam().reponse}, "&Abandon");
    const int retour = DialogueErreur("Je ne peux pas localiser le répertoire Telvio", {"&Abandon"});
    const auto vus = guetteur.Resultats();

    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].titre, "Erreur");
    EXPECT_EQ(vus[0].texte, "Je ne peux pas localiser le répertoire Telvio");
    EXPECT_EQ(vus[0].boutons, std::vector<std::string>{"&Abandon"});
    EXPECT_TRUE(vus[0].icone);
    EXPECT_EQ(vus[0].fermeParReponse, GetParam().ferme);
    EXPECT_EQ(retour, GetParam().retour);
    VerifierPlace(vus[0]);
}

// Two different closings give -1: the close box, and the watcher stepping in after a key that had
// no effect. The ferme column is what tells them apart.
INSTANTIATE_TEST_SUITE_P(Reponses, DialogueErreurFermeture,
                         ::testing::Values(CasErreur{"ClosedByItsButton", Reponse::Bouton, true, 0},
                                           CasErreur{"ClosedByItsCloseBox", Reponse::CaseFermeture, true, -1},
                                           CasErreur{"EnterPressesNothing", Reponse::Entree, false, -1},
                                           CasErreur{"EscapeDoesNothing", Reponse::Echap, false, -1}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(DialogueErreur, ReturnsTheIndexOfTheButtonPressedAmongSeveral) {
    const std::vector<std::string> boutons{"&Oui", "&Non", "&Annuler"};
    // Each turn opens a new dialog with its own watcher, told to press the i-th label; pressing
    // "&Non" must return 1.
    for (int i = 0; i < 3; ++i) {
        GuetteurDialogues guetteur({Reponse::Bouton}, boutons[i]);
        const int retour = DialogueErreur("Continuer ?", boutons);
        const auto vus = guetteur.Resultats();
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].boutons, boutons);
        EXPECT_TRUE(vus[0].fermeParReponse) << boutons[i];
        EXPECT_EQ(retour, i);
    }
}

TEST(DialogueErreur, WrapsALongTextWithinHalfTheScreenRightOfTheIcon) {
    GuetteurDialogues guetteur({Reponse::Bouton}, "&Abandon");
    DialogueErreur(TexteLong(), {"&Abandon"});
    const auto vus = guetteur.Resultats();
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].texte, TexteLong());
    VerifierPlace(vus[0]);
    // The title bar's height serves as a measure that follows the system's settings, where a fixed
    // number of pixels would not.
    EXPECT_GT(vus[0].cadreTexte.bottom - vus[0].cadreTexte.top, 3 * GetSystemMetrics(SM_CYCAPTION)) << "several lines";
    // Measured from the box's left edge, the text must start at least one icon's width in.
    EXPECT_GE(vus[0].cadreTexte.left - vus[0].cadre.left, GetSystemMetrics(SM_CXICON));
    EXPECT_TRUE(vus[0].policeDuDialogue) << "drawn in the system's font, or in another than it was laid out in";
}

// A window of the program, to see what the dialog does to it.
class FenetreDuProgramme {
public:
    // STATIC is a class that Windows registers itself, so the window needs no class or procedure
    // of its own.
    FenetreDuProgramme()
        : h_(CreateWindowExA(0, "STATIC", "Fenêtre", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr)) {}
    ~FenetreDuProgramme() { DestroyWindow(h_); }
    // A copy would destroy the same window a second time.
    FenetreDuProgramme(const FenetreDuProgramme&) = delete;
    FenetreDuProgramme& operator=(const FenetreDuProgramme&) = delete;
    HWND Handle() const { return h_; }

private:
    HWND h_;
};

TEST(DialogueErreur, KeepsTheProgramsWindowsDisabledWhileOpen) {
    FenetreDuProgramme fenetre;
    ASSERT_TRUE(fenetre.Handle());
    // Dialogs already open are counted first, so that one of them is not taken for the dialog
    // under test.
    const auto avant = DialoguesOuverts();
    // -1 means that the observer never saw the dialog, 0 that the window was disabled and 1 that
    // it was still enabled; a missed dialog therefore fails the test too.
    std::atomic<int> activeePendant{-1};
    // DialogueErreur holds the test's thread, so another thread has to look at the window, and it
    // must start before the call.
    Fil observateur([&] {
        // Gives up after about five seconds (500 waits of 10 ms), so that the join below ends even
        // if no dialog appears.
        for (int i = 0; i < 500; ++i) {
            if (DialoguesOuverts().size() > avant.size()) {
                activeePendant = IsWindowEnabled(fenetre.Handle()) ? 1 : 0;
                return;
            }
            Sleep(10);
        }
    });
    {
        // Enter leaves the dialog open long enough to be looked at; the watcher then closes it.
        GuetteurDialogues guetteur({Reponse::Entree});
        DialogueErreur("Je ne peux pas localiser le répertoire Telvio", {"&Abandon"});
        EXPECT_EQ(guetteur.Resultats().size(), 1u);
    }
    // The observer uses local variables by reference and writes the result, so it must have ended
    // before that result is read.
    observateur.join();
    EXPECT_EQ(activeePendant, 0);
    // Closing the dialog must give the window back to the user.
    EXPECT_TRUE(IsWindowEnabled(fenetre.Handle()));
}

TEST(BoiteErreurDefaut, ShowsTheMessageWithItsPeriodTheStopIconAndOneOk) {
    GuetteurDialogues guetteur({Reponse::Entree});
    BoiteErreurDefaut("Le fichier est introuvable");
    const auto vus = guetteur.Resultats();

    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].titre, TitreApplication());
    EXPECT_EQ(vus[0].texte, "Le fichier est introuvable.");
    EXPECT_EQ(vus[0].boutons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(vus[0].icone);
    EXPECT_TRUE(vus[0].fermeParReponse);
}

TEST(Proteger, ShowsAnEscapingErrorAndLetsTheProgramGoOn) {
    int fait = 0;
    // One answer for each of the two errors expected.
    GuetteurDialogues guetteur({Reponse::Entree, Reponse::Entree});
    Proteger([&] {
        ++fait;
        // The text ends with a letter, so the period seen below is added by the same rule as in
        // TexteErreurDefaut.
        throw std::runtime_error("'ef' n'est pas une valeur entière correcte");
    });
    Proteger([&] {
        ++fait;
        // An int carries no message, so a fixed text has to be shown in its place.
        throw 42;
    });
    const auto vus = guetteur.Resultats();

    // Reaching 2 also shows that the first exception did not get out of Proteger, or the second
    // call would not have run.
    EXPECT_EQ(fait, 2) << "what was done before the error stays done";
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_EQ(vus[0].titre, TitreApplication());
    EXPECT_EQ(vus[0].texte, "'ef' n'est pas une valeur entière correcte.");
    EXPECT_TRUE(vus[0].icone);
    EXPECT_EQ(vus[1].texte, "Exception inconnue.");
}

TEST(Proteger, ShowsNothingWhenTheHandlerSucceeds) {
    int fait = 0;
    GuetteurDialogues guetteur({Reponse::Rien}, {}, 300);
    Proteger([&] { ++fait; });
    EXPECT_TRUE(guetteur.Resultats().empty());
    // Without this check, a Proteger that never called its handler would pass as well.
    EXPECT_EQ(fait, 1);
}

} // namespace
