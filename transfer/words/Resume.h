#pragma once
// The band's words for a selection: how many faxes, how much their files weigh, how much
// room the target has left, and the line that joins them. From numbers alone: they build
// without the file system.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

// "0 octet", "1 023 octets", "412 Ko", "1,4 Mo", "2,5 Go": French figures, decimal comma.
std::string TexteTaille(unsigned long long octets);

// "3 fax sélectionnés, 412 Ko ; 1,4 Mo libres sur la disquette A", the room of the target
// (racine: a path on it). Without a free space, the target side says so: no disk in the drive
// when it is the chosen disk's (disque), not answering otherwise. When
// fewer than the selection fit (tiennent, by the rule of Contenance, the transfer's), it says
// so before anything is sent, with how many of the first ones would.
std::string TexteResume(std::size_t nombre, unsigned long long octets, std::optional<unsigned long long> libres,
                        const std::string& racine = "A:\\",
                        std::size_t tiennent = std::numeric_limits<std::size_t>::max(),
                        const std::string& disque = "A:\\");

// Everything the band's line says when no transfer runs.
struct EtatResume {
    bool charge = false; // a direction has loaded its list
    std::size_t nombre = 0;
    unsigned long long octets = 0;
    std::optional<unsigned long long> libres; // the target's room; nothing when unknown
    std::string racine = "A:\\";             // a path on the target
    std::string disque = "A:\\";             // the chosen disk's root
    std::size_t tiennent = std::numeric_limits<std::size_t>::max(); // how many fit, by Contenance's rule
    std::string fait;       // what the last transfer did, until the selection changes
    std::string reprise;    // what to do with the faxes it left, in place of the count
    std::string protection; // why the listed faxes cannot leave their disk
};

struct LigneResume {
    std::string texte;
    bool alerte = false; // shown with the warning sign
};

// The band's line: until a direction has loaded, which to choose; then the protection, what
// the last transfer did, and the selection's summary (or what to do with the faxes that
// transfer left), joined by ";" with no capital after it.
// It warns when fewer chosen faxes fit than are chosen, or when they cannot leave their disk.
LigneResume FaireLigneResume(const EtatResume& etat);
