#include "journal/Empreinte.h"

#include <cstring>

namespace {

// MurmurHash3's 64-bit finaliser: a bijection in which every input bit reaches every output
// bit, so that no two changes of a record can cancel out as they did with a plain multiply
// (whose top bit never reached the lower ones).
std::uint64_t Melanger(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

} // namespace

// One mixing step per 8-byte word of each record, the 3 bytes after the last whole word
// included: fast enough to add little to a load of a million records, and any change of a
// byte or of the records' order changes it.
void Empreinte::Ajouter(std::span<const FaxRecu> fiches) {
    std::uint64_t v = valeur_;
    for (const FaxRecu& fiche : fiches) {
        const unsigned char* o = fiche.octets.data();
        std::size_t i = 0;
        for (; i + 8 <= FaxRecu::Longueur; i += 8) {
            std::uint64_t mot;
            std::memcpy(&mot, o + i, 8);
            v = Melanger(v ^ mot);
        }
        std::uint64_t fin = 0;
        std::memcpy(&fin, o + i, FaxRecu::Longueur - i);
        v = Melanger(v ^ fin);
    }
    valeur_ = v;
}
