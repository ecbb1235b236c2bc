#pragma once
// A 64-bit fingerprint of a run of records, to tell later whether a journal still begins with
// the records once read without keeping their bytes (a million records would double the
// list's memory). Computed record by record, so any split of the run into reads gives the same.

#include "journal/FaxRecu.h"

#include <cstdint>
#include <span>

class Empreinte {
public:
    Empreinte() = default;
    // Goes on from a fingerprint already made, as if its records came first.
    explicit Empreinte(std::uint64_t suite) : valeur_(suite) {}
    void Ajouter(std::span<const FaxRecu> fiches);
    std::uint64_t Valeur() const { return valeur_; }

private:
    std::uint64_t valeur_ = 0xcbf29ce484222325ULL;
};
