#pragma once
// Shared by the fuzz targets: records cut from the fuzzer's bytes, and a check that stops the
// run (libFuzzer keeps the input that made it fail).

#include "journal/FaxRecu.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

inline void Verifier(bool vrai, const char* quoi) {
    if (!vrai) {
        std::fprintf(stderr, "check failed: %s\n", quoi);
        std::abort();
    }
}

// The bytes as whole records; a last piece is padded with NULs, as if the record ended there.
inline std::vector<FaxRecu> Fiches(const std::uint8_t* octets, std::size_t taille) {
    std::vector<FaxRecu> fiches((taille + FaxRecu::Longueur - 1) / FaxRecu::Longueur);
    for (std::size_t i = 0; i < fiches.size(); ++i) {
        const std::size_t debut = i * FaxRecu::Longueur;
        std::memcpy(fiches[i].octets.data(), octets + debut, std::min(FaxRecu::Longueur, taille - debut));
    }
    return fiches;
}

// No byte a text shows may break a line or be a control.
inline bool SansControle(const std::string& texte) {
    for (const char c : texte) {
        const auto o = static_cast<unsigned char>(c);
        if (o < 32 || o == 127)
            return false;
    }
    return true;
}
