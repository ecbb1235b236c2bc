// The guide and "À propos de Tramel": F1 hands the guide beside the program to the shell, or
// says what to do when it is missing; the system menu's item tells the version of the version
// resource, the commit, the build date and where the guide is.

#include "app/dialogs/APropos.h"
#include "app/system/Guide.h"
#include "tests/app/Ecran.h"
#include "tests/support/Dialogues.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What the shell was asked to open, and what it answers.
struct Ouverture {
    std::string verbe, fichier;
};
// The recorder below is a plain function with no object to write to, so its records and its reply
// live at file level and have to be reset for each test.
std::vector<Ouverture> ouvertures;
INT_PTR reponseShell = 42;

// It has the signature of ShellExecuteA, so that it can stand in ouvrirFichier. It opens nothing
// and returns whatever reponseShell holds at that moment.
HINSTANCE WINAPI OuvrirEnregistre(HWND, LPCSTR verbe, LPCSTR fichier, LPCSTR, LPCSTR, INT) {
    // A std::string must not be built from a null pointer, so a null verb or file is recorded as
    // an empty string.
    ouvertures.push_back({verbe ? verbe : "", fichier ? fichier : ""});
    return reinterpret_cast<HINSTANCE>(reponseShell);
}

// Replaces the shell for one test.
class ShellEnregistre {
public:
    ShellEnregistre() {
        // Both globals outlive a test, so records and reply start afresh here. 42 counts as
        // success, since ShellExecute reports failure with values of 32 or less.
        ouvertures.clear();
        reponseShell = 42;
        ancien_ = ouvrirFichier;
        ouvrirFichier = &OuvrirEnregistre;
    }
    // Runs also when an ASSERT leaves the test early, so the replacement never outlasts the test
    // that made it.
    ~ShellEnregistre() { ouvrirFichier = ancien_; }

private:
    OuvreurFichier ancien_;
};

std::string ProgrammeCourant() {
    char chemin[MAX_PATH] = "";
    // A null module means the running executable. If the call fails, the zeroed buffer gives an
    // empty string.
    GetModuleFileNameA(nullptr, chemin, sizeof chemin);
    return chemin;
}

std::string DossierDe(const std::string& chemin) {
    // The last backslash is kept, so a file name can be appended directly: "C:\a\b.exe" gives
    // "C:\a\". Without a backslash, npos + 1 wraps to 0 and the result is empty.
    return chemin.substr(0, chemin.find_last_of('\\') + 1);
}

void Ecrire(const std::string& chemin, const std::string& contenu) {
    // The temporary stream is closed at the end of this statement, so the content has left its
    // buffer before the caller goes on.
    std::ofstream(chemin, std::ios::binary) << contenu;
}

struct CasChemin {
    const char* programme;
    const char* guide;
};

TEST(CheminGuide, IsTheGuidesNameInTheProgramsFolder) {
    // Covers an ordinary folder, a drive root, a network share, forward slashes, and a bare name,
    // which must give a bare guide name.
    const CasChemin cas[] = {
        {"C:\\Programmes\\Tramel\\Tramel.exe", "C:\\Programmes\\Tramel\\Guide-Tramel.html"},
        {"E:\\TRAMEL.EXE", "E:\\Guide-Tramel.html"},
        {"\\\\serveur\\partage\\outils\\Tramel.exe", "\\\\serveur\\partage\\outils\\Guide-Tramel.html"},
        {"Z:/home/x/Tramel.exe", "Z:/home/x/Guide-Tramel.html"},
        {"Tramel.exe", "Guide-Tramel.html"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CheminGuide(c.programme), c.guide) << c.programme;
}

TEST(OuvrirGuide, AMissingGuideIsNamedWithWhatToDoAndNothingIsOpened) {
    ShellEnregistre shell;
    DossierTemporaire dossier;
    const std::string absent = dossier.Chemin() + NomGuide;
    const IssueOuverture issue = OuvrirGuide(nullptr, absent);
    const std::string& message = issue.message;
    EXPECT_NE(message.find("introuvable"), std::string::npos) << message;
    EXPECT_NE(message.find(absent), std::string::npos) << message;
    EXPECT_NE(message.find("à côté de Tramel.exe"), std::string::npos) << message;
    EXPECT_EQ(issue.sansProgramme, "") << "a missing guide is no missing browser";
    EXPECT_TRUE(ouvertures.empty());

    // A folder of that name is no guide either.
    CreateDirectoryA(absent.c_str(), nullptr);
    EXPECT_NE(OuvrirGuide(nullptr, absent).message.find("introuvable"), std::string::npos);
    RemoveDirectoryA(absent.c_str());
    EXPECT_TRUE(ouvertures.empty());
}

// The whole message, compared for equality; the other failures are only searched for a fragment.
const char* const SansNavigateur = "Aucun navigateur n'est associé aux pages web : le guide ne peut pas être ouvert.";

struct CasShell {
    INT_PTR reponse;
    const char* attendu; // in the message; empty: no message at all
    bool sansProgramme;  // the dialog that names the file tells it: the message is then its line, whole
};

TEST(OuvrirGuide, TheGuideGoesToTheShellWhoseFailuresAreToldWithTheFileToOpen) {
    ShellEnregistre shell;
    DossierTemporaire dossier;
    const std::string guide = dossier.Chemin() + NomGuide;
    // The guide has to exist here, otherwise OuvrirGuide stops at its "introuvable" message and
    // the shell is not reached.
    Ecrire(guide, "<html></html>");
    const CasShell cas[] = {
        {42, "", false},
        {SE_ERR_NOASSOC, SansNavigateur, true},
        {SE_ERR_ASSOCINCOMPLETE, SansNavigateur, true},
        {SE_ERR_ACCESSDENIED, "n'a pas pu être ouvert", false},
        {0, "n'a pas pu être ouvert", false},
    };
    for (const auto& c : cas) {
        // Emptied for each case, so that the count of one below is about this call alone.
        ouvertures.clear();
        reponseShell = c.reponse;
        const IssueOuverture issue = OuvrirGuide(nullptr, guide);
        const std::string& message = issue.message;
        ASSERT_EQ(ouvertures.size(), 1u);
        EXPECT_EQ(ouvertures[0].verbe, "open");
        EXPECT_EQ(ouvertures[0].fichier, guide);
        if (*c.attendu == '\0') {
            EXPECT_EQ(message, "") << c.reponse;
            EXPECT_EQ(issue.sansProgramme, "") << c.reponse;
        } else if (c.sansProgramme) {
            // The file's path comes back apart, in sansProgramme, so the message must be exactly
            // the expected line. In the last branch sansProgramme is empty and the message itself
            // has to hold the path.
            EXPECT_EQ(message, c.attendu) << c.reponse;
            EXPECT_EQ(issue.sansProgramme, guide) << c.reponse;
        } else {
            EXPECT_NE(message.find(c.attendu), std::string::npos) << c.reponse << ": " << message;
            EXPECT_NE(message.find(guide), std::string::npos) << message;
            EXPECT_EQ(issue.sansProgramme, "") << c.reponse;
        }
    }
}

// The version of the version resource that the program (here the test, which carries the same
// resource script) is built with, as "1.2.3".
std::string VersionRessource() {
    const std::string programme = ProgrammeCourant();
    DWORD inutile = 0;
    const DWORD taille = GetFileVersionInfoSizeA(programme.c_str(), &inutile);
    std::vector<char> bloc(taille);
    // Will point into bloc, not to a copy, so it can be read only while bloc lives.
    VS_FIXEDFILEINFO* info = nullptr;
    UINT longueur = 0;
    // A size of 0 ends the test before the empty buffer is used. The fallback text is not empty,
    // because Valeur returns an empty string for a missing label and the two would then compare
    // equal.
    if (taille == 0 || !GetFileVersionInfoA(programme.c_str(), 0, taille, bloc.data()) ||
        !VerQueryValueA(bloc.data(), "\\", reinterpret_cast<void**>(&info), &longueur) || !info)
        return "pas de version";
    // Each 32-bit half packs two numbers: MS 0x00010002 and LS 0x00030000 give "1.2.3". The fourth
    // number, the low word of LS, is left out.
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS));
}

// The value after "<label> : " on its line.
std::string Valeur(const std::string& texte, const std::string& etiquette) {
    const auto debut = texte.find(etiquette + " : ");
    if (debut == std::string::npos)
        return {};
    // The 3 is the length of " : ". In "Version : 1.2.3\n" the label has 7 characters, so the
    // value starts at 10 and the line end at 15 leaves 5 characters.
    const auto valeur = debut + etiquette.size() + 3;
    // On a last line without '\n', find gives npos; the count is then huge and substr stops at the
    // end of the text.
    return texte.substr(valeur, texte.find('\n', valeur) - valeur);
}

TEST(TexteAPropos, TellsTheVersionOfTheResourceTheCommitTheDateAndWhereTheGuideIs) {
    DossierTemporaire dossier;
    const std::string guide = dossier.Chemin() + NomGuide;
    Ecrire(guide, "<html></html>");
    const std::string texte = TexteAPropos(guide);

    EXPECT_EQ(Valeur(texte, "Version"), VersionRessource()) << texte;
    // First and last occurrence are the same place only when there is a single one; that there is
    // one at all is checked just above.
    EXPECT_EQ(texte.find(VersionRessource()), texte.rfind(VersionRessource())) << "the version told twice: " << texte;
    EXPECT_NE(texte.find("une disquette ou une clé USB"), std::string::npos) << texte;
    const std::string commit = Valeur(texte, "Commit");
    bool hexadecimal = commit.size() == 12;
    for (char c : commit)
        hexadecimal = hexadecimal && std::isxdigit(static_cast<unsigned char>(c));
    EXPECT_TRUE(hexadecimal || commit == "inconnu") << texte;
    const std::string date = Valeur(texte, "Construit le");
    // An ASSERT, because positions 2 and 5 are read next; the expected shape is that of
    // "17/12/2026".
    ASSERT_EQ(date.size(), 10u) << texte;
    EXPECT_TRUE(date[2] == '/' && date[5] == '/') << date;
    EXPECT_NE(texte.find("F1"), std::string::npos);
    EXPECT_NE(texte.find(guide), std::string::npos);
    EXPECT_EQ(texte.find("introuvable"), std::string::npos) << texte;

    // The same call after the deletion must give another text: the presence of the file is looked
    // up at each call.
    DeleteFileA(guide.c_str());
    EXPECT_NE(TexteAPropos(guide).find("introuvable"), std::string::npos);
}

class GuideFenetre : public AvecFenetre {
protected:
    void SetUp() override { OuvrirFenetre(fax.Chemin()); }
    void TearDown() override {
        // This guide lies beside the test executable, not in a temporary folder, so one left
        // behind would still be there for the next test.
        DeleteFileA(guide.c_str());
        AvecFenetre::TearDown();
    }
    // F1 as the program's message loop gets it, on the list that has the focus.
    bool F1() {
        MSG touche{fenetre.Liste(), WM_KEYDOWN, VK_F1, 1, 0, {}};
        return fenetre.TraduireMessage(touche);
    }
    DossierFax fax;
    const std::string guide = DossierDe(ProgrammeCourant()) + NomGuide;
};

TEST_F(GuideFenetre, F1SaysTheGuideIsMissingThenOpensItOnceItIsBesideTheProgram) {
    ShellEnregistre shell;
    // A run that was cut short may have left a guide here, and the first F1 needs it absent.
    DeleteFileA(guide.c_str());
    std::vector<DialogueVu> vus;
    {
        // The watcher has to be in place before the key is sent, since the box comes up while F1()
        // is being handled. Its results are copied out before it is destroyed.
        GuetteurDialogues guetteur({Reponse::Entree});
        EXPECT_TRUE(F1());
        vus = guetteur.Resultats();
    }
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_NE(vus[0].texte.find("introuvable"), std::string::npos) << vus[0].texte;
    EXPECT_NE(vus[0].texte.find(guide), std::string::npos) << vus[0].texte;
    EXPECT_TRUE(ouvertures.empty());

    Ecrire(guide, "<html></html>");
    EXPECT_TRUE(F1());
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_EQ(ouvertures[0].fichier, guide);
}

TEST_F(GuideFenetre, TheSystemMenusAboutItemShowsTheVersionAndTheGuide) {
    // FALSE gets the window's current menu with the items added to it; TRUE would reset it to the
    // default one.
    HMENU menu = GetSystemMenu(fenetre.Handle(), FALSE);
    char libelle[64] = "";
    // The item is looked up by its identifier, not its position. A length of 0 means that it is
    // not there, and the test stops.
    ASSERT_GT(GetMenuStringA(menu, IdAPropos, libelle, sizeof libelle, MF_BYCOMMAND), 0);
    EXPECT_STREQ(libelle, "À propos de Tramel");

    Ecrire(guide, "<html></html>");
    std::vector<DialogueVu> vus;
    {
        GuetteurDialogues guetteur({Reponse::Entree});
        SendMessageA(fenetre.Handle(), WM_SYSCOMMAND, IdAPropos, 0);
        vus = guetteur.Resultats();
    }
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].titre, "À propos de Tramel");
    // The expected text is built afresh here, so the guide must still be on disk: its absence
    // would change the text.
    EXPECT_EQ(vus[0].texte, TexteAPropos(guide));
    EXPECT_EQ(Valeur(vus[0].texte, "Version"), VersionRessource());
}

} // namespace
