#pragma once
// SHA-256 (FIPS 180-4) of bytes fed in pieces, so that a file is hashed as it is read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class Sha256 {
public:
    Sha256();
    void Ajouter(const void* octets, std::size_t longueur);
    // The digest of everything added, as 64 lower-case hexadecimal digits. Ends the hash.
    std::string Fin();

private:
    void Bloc(const unsigned char* bloc);

    std::array<std::uint32_t, 8> etat_;
    std::array<unsigned char, 64> tampon_{};
    std::size_t dansTampon_ = 0;
    std::uint64_t longueur_ = 0; // bytes added
};

