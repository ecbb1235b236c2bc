#pragma once
// Support of the window tests: finds the boxes this program opens, reads them as the user
// sees them and answers them as the user would, from a thread of its own while the test's
// thread sits in the box's message loop.

#include "app/system/Fil.h"

#include <windows.h>

#include <string>
#include <vector>

struct DialogueVu {
    bool trouve = false;
    std::string titre;
    std::string texte;                // the visible static and edit texts, the icon aside, end to end
    std::vector<std::string> boutons; // captions of the visible buttons, as written ("&Abandon")
    bool icone = false;               // a visible icon static
    bool policeDuDialogue = false;    // its texts and buttons drawn in its own font, the one its units are measured in
    bool fermeParReponse = false;     // closed by the answer itself, not by the watcher afterwards
    RECT cadre{};                     // the dialog on the screen
    RECT cadreTexte{};                // the text's controls together, on the screen
};

enum class Reponse {
    Entree,        // Enter to the control that has the focus
    Echap,         // Escape likewise
    CaseFermeture, // the close box (system menu's Close)
    Bouton,        // a click on the button named to the watcher
    Rien           // nothing: the watcher only closes the box after the grace delay
};

// Answers a dialog as the user would, from another thread; the button is named for Reponse::Bouton.
void Repondre(HWND dialogue, Reponse reponse, const std::string& bouton = {});

// The visible dialogs (class "#32770") of this process, in z-order.
std::vector<HWND> DialoguesOuverts();
// Reads a dialog as shown.
DialogueVu LireDialogue(HWND dialogue);

// Watches for the next dialogs that were not open when it was made, one per answer, each
// awaited up to delaiMs. An answer that has not closed its dialog within 2 s is
// followed by a forced close, and fermeParReponse stays false.
class GuetteurDialogues {
public:
    explicit GuetteurDialogues(std::vector<Reponse> reponses, std::string boutonANommer = {}, unsigned delaiMs = 10000);
    ~GuetteurDialogues();
    GuetteurDialogues(const GuetteurDialogues&) = delete;
    GuetteurDialogues& operator=(const GuetteurDialogues&) = delete;

    // Waits for the watch to end; one entry per dialog seen.
    std::vector<DialogueVu> Resultats();

private:
    void Guetter();

    std::vector<Reponse> reponses_;
    std::string bouton_;
    unsigned delaiMs_;
    std::vector<HWND> dejaOuverts_;
    std::vector<DialogueVu> vus_;
    Fil fil_;
};

// The clipboard's text, empty when there is none or it cannot be opened now.
std::string PressePapiers();
// Empties the clipboard for certain, so that a text found there afterwards is a new copy.
void ViderPressePapiers();
