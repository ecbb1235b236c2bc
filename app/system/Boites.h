#pragma once
// The tool's three modal boxes: the message box of its handlers, the error dialog of a
// failed start-up, and the default error box for an error that no handler catches.

#include <exception>
#include <string>
#include <vector>

// Text unchanged, the application's title, no icon, one "OK" that Enter and Escape press.
void AfficherMessage(const std::string& texte);
// The same under a title of its own.
void AfficherMessage(const std::string& texte, const std::string& titre);

// Title "Erreur", the system's error icon, the named buttons ("&Abandon"), none of which is
// the default or the cancel button. Returns the index of the button pressed, or -1 when
// the dialog was closed by its close box.
int DialogueErreur(const std::string& texte, const std::vector<std::string>& boutons);

// The error's message with a period added when its last character comes after '.'.
std::string TexteErreurDefaut(const std::string& message);

// The default error box: the application's title, the stop icon, one OK.
// None of them throws: they are called from the catch blocks of Proteger.
void BoiteErreurDefaut(const std::string& message) noexcept;
void BoiteErreurDefaut(const char* message) noexcept;
void BoiteErreurDefaut(const std::exception& e) noexcept;

// Runs a handler; an error that escapes it is shown in the default error box and the
// program goes on. Window procedures call every handler through this, so that nothing
// unwinds through Windows.
template <class F> void Proteger(F&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        BoiteErreurDefaut(e);
    } catch (...) {
        BoiteErreurDefaut("Exception inconnue");
    }
}
