/*
 * Hashes bytes as they arrive, holding at most one 64-byte block. Ajouter fills the buffer and
 * hands each full block to Bloc, which folds it into the eight-word state. Fin pads through
 * Ajouter as well, then spells the state out in hexadecimal; it leaves that padding in the state,
 * so one object serves for one digest.
 */
#include "transfer/history/Sha256.h"

#include <algorithm>

namespace {

constexpr std::array<std::uint32_t, 64> K{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must stay between 1 and 31: at 0, the left shift would be by 32, undefined for a 32-bit word.
constexpr std::uint32_t Rot(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

} // namespace

Sha256::Sha256()
    : etat_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void Sha256::Bloc(const unsigned char* bloc) {
    std::array<std::uint32_t, 64> w;
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t{bloc[4 * i]} << 24) | (std::uint32_t{bloc[4 * i + 1]} << 16) |
               (std::uint32_t{bloc[4 * i + 2]} << 8) | std::uint32_t{bloc[4 * i + 3]};
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rot(w[i - 15], 7) ^ Rot(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rot(w[i - 2], 17) ^ Rot(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // Works on copies: etat_ must keep its old value until the rounds' result is added to it
    // below.
    auto [a, b, c, d, e, f, g, h] = etat_;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = h + (Rot(e, 6) ^ Rot(e, 11) ^ Rot(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
        const std::uint32_t t2 = (Rot(a, 2) ^ Rot(a, 13) ^ Rot(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // From h down to a, so that each word takes its neighbour's value before that one is
        // overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> ajout{a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i)
        etat_[i] += ajout[i];
}

void Sha256::Ajouter(const void* octets, std::size_t longueur) {
    const auto* p = static_cast<const unsigned char*>(octets);
    longueur_ += longueur;
    while (longueur > 0) {
        // At least 1, as the buffer is never left full: with 10 bytes held, 100 more go in as 54,
        // then 46.
        const std::size_t n = std::min(longueur, tampon_.size() - dansTampon_);
        std::copy(p, p + n, tampon_.begin() + static_cast<std::ptrdiff_t>(dansTampon_));
        dansTampon_ += n;
        p += n;
        longueur -= n;
        if (dansTampon_ == tampon_.size()) {
            Bloc(tampon_.data());
            dansTampon_ = 0;
        }
    }
}

std::string Sha256::Fin() {
    // Taken before the padding, which Ajouter counts in longueur_ too.
    const std::uint64_t bits = longueur_ * 8;
    const unsigned char un = 0x80;
    Ajouter(&un, 1);
    const unsigned char zero = 0;
    // Leaves 8 bytes for the length. After 3 bytes of text, 52 zeros follow the 0x80; after 60,
    // the zeros first complete that block, then fill 56 of another.
    while (dansTampon_ != 56)
        Ajouter(&zero, 1);
    unsigned char fin[8];
    for (int i = 0; i < 8; ++i)
        fin[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    // Completes the block, so Bloc has run on everything before etat_ is read.
    Ajouter(fin, 8);
    static constexpr char hex[] = "0123456789abcdef";
    std::string texte;
    for (const std::uint32_t mot : etat_)
        for (int decalage = 28; decalage >= 0; decalage -= 4)
            texte += hex[(mot >> decalage) & 0xF];
    return texte;
}
