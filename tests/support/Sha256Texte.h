#pragma once
// The SHA-256 of bytes in one piece, as the history writes a fax's.

#include "transfer/history/Sha256.h"

#include <string>
#include <string_view>

inline std::string Sha256Texte(std::string_view octets) {
    Sha256 sha;
    sha.Ajouter(octets.data(), octets.size());
    return sha.Fin();
}
