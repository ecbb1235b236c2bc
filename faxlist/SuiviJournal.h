#pragma once
// Follows a listed journal while another program appends to it: each look reads only the
// whole records added since the last one, never the journal again from its start. A journal
// that shrank, was replaced by another file, or whose last record read changed is to be
// listed again. Knows no window: the caller decides when to look.

#include "journal/FaxRecu.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class SuiviJournal {
public:
    enum class Changement { Aucun, Ajouts, Relire };

    // From a load that read the journal's first octetsLus bytes (whole records); without
    // them (a failed load), any change of the journal is to be listed again.
    void Commencer(const std::string& chemin, std::optional<unsigned long long> octetsLus);
    void Arreter();
    bool Actif() const { return !chemin_.empty(); }
    const std::string& Chemin() const { return chemin_; }

    // Looks at the journal now. Ajouts hands the new whole records over in file order; a
    // partial record at the end waits for its last bytes. A journal held by another program
    // for a moment changes nothing.
    Changement Verifier(std::vector<FaxRecu>& nouvelles);

private:
    struct Identite {
        DWORD volume = 0, indexHaut = 0, indexBas = 0;
        bool operator==(const Identite&) const = default;
    };

    std::string chemin_;
    bool present_ = false; // the journal could be opened at the last look
    Identite identite_;
    bool complet_ = false;            // the load read every whole record
    unsigned long long taille_ = 0;   // after a failed load, the journal's length then
    unsigned long long lus_ = 0;      // bytes of whole records listed
    std::optional<FaxRecu> derniere_; // the last of them, as read
};
