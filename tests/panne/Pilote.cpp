#include "tests/panne/Pilote.h"

#include "app/system/Fil.h"
#include "app/resource.h"
#include "tests/support/Dialogues.h"
#include "tests/support/Programme.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>
#include <string>

namespace {

// How long a window is given to answer one message, and any step to end. A transfer of six
// small faxes takes well under a second: a step that lasts longer has hung. A program run
// through an emulator (the 32-bit one under qemu) is given TRAMEL_FACTEUR_DELAIS times as long;
// its start, which loads every library under emulation, three times a step.
unsigned FacteurDelais() {
    const char* valeur = std::getenv("TRAMEL_FACTEUR_DELAIS");
    const long facteur = valeur ? std::strtol(valeur, nullptr, 10) : 1;
    return facteur >= 1 && facteur <= 1000 ? static_cast<unsigned>(facteur) : 1;
}
const UINT DelaiReponse = 1000 * FacteurDelais();
const auto DelaiEtape = std::chrono::seconds(20) * FacteurDelais();
const auto DelaiDemarrage = DelaiEtape * 3;

struct Recherche {
    DWORD processus;
    const char* classe;
    std::vector<HWND> fenetres;
};

BOOL CALLBACK Retenir(HWND h, LPARAM p) {
    auto& recherche = *reinterpret_cast<Recherche*>(p);
    DWORD processus = 0;
    GetWindowThreadProcessId(h, &processus);
    char classe[64] = "";
    GetClassNameA(h, classe, sizeof classe);
    if (processus == recherche.processus && IsWindowVisible(h) && lstrcmpA(classe, recherche.classe) == 0)
        recherche.fenetres.push_back(h);
    return TRUE;
}

// The visible top-level windows of a class that belong to the program.
std::vector<HWND> Fenetres(const Programme& programme, const char* classe) {
    Recherche recherche{programme.Id(), classe, {}};
    EnumWindows(&Retenir, reinterpret_cast<LPARAM>(&recherche));
    return recherche.fenetres;
}

bool Attendre(const std::function<bool()>& condition) {
    return ::Attendre(condition, DelaiEtape);
}

// The program's texts are in the Windows code page; the report is read on Linux.
std::string EnUtf8(const std::string& ansi) {
    std::wstring large(ansi.size(), L'\0');
    large.resize(static_cast<std::size_t>(
        MultiByteToWideChar(1252, 0, ansi.data(), static_cast<int>(ansi.size()), large.data(),
                            static_cast<int>(large.size()))));
    std::string utf8(large.size() * 3, '\0');
    utf8.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, large.data(), static_cast<int>(large.size()),
                                                             utf8.data(), static_cast<int>(utf8.size()), nullptr,
                                                             nullptr)));
    return utf8;
}

// As the user reads it, then its first button pressed (OK, or the error box's only button).
void Repondre(HWND boite, std::vector<HWND>& dejaVues, Deroulement& deroulement) {
    if (std::find(dejaVues.begin(), dejaVues.end(), boite) == dejaVues.end()) {
        dejaVues.push_back(boite);
        const DialogueVu vu = LireDialogue(boite);
        std::string texte = vu.texte;
        std::replace(texte.begin(), texte.end(), '\n', '|');
        deroulement.evenements.push_back("box: " + EnUtf8(texte));
    }
    for (HWND h = GetWindow(boite, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char classe[64] = "";
        GetClassNameA(h, classe, sizeof classe);
        const LONG style = GetWindowLongA(h, GWL_STYLE);
        if (lstrcmpiA(classe, "Button") == 0 && IsWindowVisible(h) && (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON) {
            PostMessageA(h, BM_CLICK, 0, 0);
            return;
        }
    }
    PostMessageA(boite, WM_COMMAND, IDOK, 0);
}

// A click as a button takes it, sent from a thread of its own: the send returns once the
// button's handler has returned, which may be only after a box of it has been answered here.
class Clic {
public:
    explicit Clic(HWND bouton)
        : fil_([this, bouton] {
              DWORD_PTR resultat = 0;
              SendMessageTimeoutA(bouton, BM_CLICK, 0, 0, SMTO_NORMAL,
                                  static_cast<UINT>(std::chrono::milliseconds(DelaiEtape).count()), &resultat);
              traite_ = true;
          }) {}
    ~Clic() { fil_.join(); }
    Clic(const Clic&) = delete;
    Clic& operator=(const Clic&) = delete;

    bool Traite() const { return traite_; }

private:
    std::atomic<bool> traite_{false};
    Fil fil_;
};

enum class Repos { Pret, Fini, Bloque };

// After a click: the program has ended, or the click has been handled, what it started is done
// (fait), the window answers, its list takes input again and none of its boxes is open. The
// boxes met are answered.
Repos AttendreRepos(const Programme& programme, const Clic& clic, HWND fenetre, HWND liste, std::vector<HWND>& vues,
                    Deroulement& deroulement, const std::function<bool()>& fait) {
    Repos etat = Repos::Bloque;
    Attendre([&] {
        if (programme.Fini()) {
            etat = Repos::Fini;
            return true;
        }
        for (HWND boite : Fenetres(programme, "#32770"))
            Repondre(boite, vues, deroulement);
        DWORD_PTR resultat = 0;
        if (clic.Traite() && SendMessageTimeoutA(fenetre, WM_NULL, 0, 0, SMTO_NORMAL, DelaiReponse, &resultat) &&
            IsWindowEnabled(liste) && Fenetres(programme, "#32770").empty() && fait()) {
            etat = Repos::Pret;
            return true;
        }
        return false;
    });
    return etat;
}

// Keys as the user types them: they go to the window in the foreground, to the control that has
// its focus. Nothing is written into the program's memory, which a 64-bit driver cannot do for
// a 32-bit program run through qemu (docs/compatibilite.md).
void Taper(std::initializer_list<std::pair<WORD, bool>> touches) {
    std::vector<INPUT> entrees;
    for (const auto& [touche, enfoncee] : touches) {
        INPUT entree{};
        entree.type = INPUT_KEYBOARD;
        entree.ki.wVk = touche;
        entree.ki.dwFlags = enfoncee ? 0 : KEYEVENTF_KEYUP;
        if (touche == VK_END || touche == VK_HOME)
            entree.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        entrees.push_back(entree);
    }
    SendInput(static_cast<UINT>(entrees.size()), entrees.data(), sizeof(INPUT));
}

HWND Focus(HWND fenetre) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(fenetre, nullptr), &info) ? info.hwndFocus : nullptr;
}

DWORD_PTR Envoyer(HWND h, UINT message, WPARAM w, LPARAM l) {
    DWORD_PTR resultat = 0;
    SendMessageTimeoutA(h, message, w, l, SMTO_NORMAL, DelaiReponse, &resultat);
    return resultat;
}

bool Choisie(HWND liste, int ligne) {
    return (Envoyer(liste, LVM_GETITEMSTATE, static_cast<WPARAM>(ligne), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// Selects every row, or every row but the last, with the keyboard as a user would: the window
// brought to the front, Tab until the list has the focus, Ctrl+A (the program's own shortcut),
// then Ctrl+End and Ctrl+Space to take the last row out. True once the list shows it.
bool Selectionner(const Programme& programme, HWND fenetre, HWND liste, int lignes, bool sansLaDerniere) {
    if (!Attendre([&] {
            if (programme.Fini())
                return true;
            if (GetForegroundWindow() != fenetre) {
                SetForegroundWindow(fenetre);
                return false;
            }
            if (Focus(fenetre) == liste)
                return true;
            Taper({{VK_TAB, true}, {VK_TAB, false}});
            // The focus moves once the program has taken the key; asked again at the next turn.
            return ::Attendre([&] { return Focus(fenetre) == liste; }, std::chrono::milliseconds(DelaiReponse));
        }) ||
        programme.Fini())
        return false;
    Taper({{VK_CONTROL, true}, {'A', true}, {'A', false}, {VK_CONTROL, false}});
    if (!Attendre([&] { return static_cast<int>(Envoyer(liste, LVM_GETSELECTEDCOUNT, 0, 0)) == lignes; }))
        return false;
    if (!sansLaDerniere)
        return true;
    Taper({{VK_CONTROL, true}, {VK_END, true}, {VK_END, false}, {VK_SPACE, true}, {VK_SPACE, false}, {VK_CONTROL, false}});
    return Attendre([&] {
        return static_cast<int>(Envoyer(liste, LVM_GETSELECTEDCOUNT, 0, 0)) == lignes - 1 &&
               !Choisie(liste, lignes - 1);
    });
}

int Lignes(HWND liste) {
    return static_cast<int>(Envoyer(liste, LVM_GETITEMCOUNT, 0, 0));
}

// After the transfer, or when there is nothing to transfer.
void Fermer(const Programme& programme, HWND fenetre, Deroulement& deroulement) {
    PostMessageA(fenetre, WM_CLOSE, 0, 0);
    if (programme.Fini(static_cast<DWORD>(std::chrono::milliseconds(DelaiEtape).count())))
        deroulement.evenements.push_back("closed");
    else
        deroulement.blocage = "the window does not close";
}

} // namespace

Deroulement Piloter(const std::string& chemin, Direction direction) {
    Deroulement deroulement;
    const Programme programme(chemin);
    if (!programme.Demarre()) {
        deroulement.blocage = "cannot start " + chemin + " (error " + std::to_string(programme.Erreur()) + ")";
        return deroulement;
    }
    HWND fenetre = nullptr;
    if (!::Attendre([&] {
            const auto fenetres = Fenetres(programme, "T_EcrPrin");
            fenetre = fenetres.empty() ? nullptr : fenetres.front();
            return fenetre || programme.Fini();
        }, DelaiDemarrage)) {
        deroulement.blocage = "no window";
        return deroulement;
    }
    if (!fenetre) {
        deroulement.evenements.push_back("ended before its window showed");
        return deroulement;
    }
    HWND panel = GetDlgItem(fenetre, IDC_PANEL1);
    HWND liste = GetDlgItem(fenetre, IDC_LISTE);
    HWND envoyer = GetDlgItem(panel, IDC_BTNENVOYER);
    std::vector<HWND> boitesVues;
    auto etape = [&](HWND bouton, const char* quoi, const std::function<bool()>& fait) {
        const Clic clic(bouton);
        const Repos etat = AttendreRepos(programme, clic, fenetre, liste, boitesVues, deroulement, fait);
        if (etat == Repos::Fini)
            deroulement.evenements.push_back(std::string("ended during ") + quoi);
        else if (etat == Repos::Bloque)
            deroulement.blocage = std::string("no answer after ") + quoi;
        return etat == Repos::Pret;
    };

    // The journal is listed off the window's thread: the direction is listed once its button
    // stays down and greyed, or a box has told why it could not be.
    HWND choisie = GetDlgItem(panel, direction == Direction::Export ? IDC_BTNEXPORT : IDC_BTNIMPORT);
    const std::size_t boitesAvant = boitesVues.size();
    if (!etape(choisie, "the direction", [&] { return !IsWindowEnabled(choisie) || boitesVues.size() > boitesAvant; }))
        return deroulement;
    const int lignes = Lignes(liste);
    deroulement.evenements.push_back(std::to_string(lignes) + " rows");
    if (lignes > 0) {
        // An export takes every row; an import every row but the oldest, so that the rewrite
        // of the floppy's journal keeps a record, which a journal lost in its replacement
        // would take with it.
        const bool garderLaPlusAncienne = direction == Direction::Import && lignes > 1;
        if (!Selectionner(programme, fenetre, liste, lignes, garderLaPlusAncienne) ||
            !Attendre([&] { return IsWindowEnabled(envoyer) || programme.Fini(); })) {
            deroulement.blocage = "the transfer button stays disabled with the rows selected";
            return deroulement;
        }
        if (!etape(envoyer, "the transfer", [] { return true; }))
            return deroulement;
    }
    Fermer(programme, fenetre, deroulement);
    return deroulement;
}
