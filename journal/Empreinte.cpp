#include "journal/Empreinte.h"

#include <cstring>

// FNV-1a over 8 bytes at a time: fast enough to add little to a load of a million records,
// and any change of a byte or of the records' order changes it.
void Empreinte::Ajouter(std::span<const FaxRecu> fiches) {
    constexpr std::uint64_t Premier = 0x100000001b3ULL;
    std::uint64_t v = valeur_;
    for (const FaxRecu& fiche : fiches) {
        const unsigned char* o = fiche.octets.data();
        std::size_t i = 0;
        for (; i + 8 <= FaxRecu::Longueur; i += 8) {
            std::uint64_t mot;
            std::memcpy(&mot, o + i, 8);
            v = (v ^ mot) * Premier;
        }
        for (; i < FaxRecu::Longueur; ++i)
            v = (v ^ o[i]) * Premier;
        v = (v ^ (v >> 29)) * Premier; // a record's end counts, so records never run together
    }
    valeur_ = v;
}
