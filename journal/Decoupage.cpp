#include "journal/Decoupage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>

// The buffer is an array of records whose bytes the reads fill: a record is nothing but its bytes.
static_assert(std::is_trivially_copyable_v<FaxRecu> && std::is_standard_layout_v<FaxRecu>);

DecoupageFiches::DecoupageFiches(std::size_t octetsParLecture)
    : tampon_((FaxRecu::Longueur - 1 + std::max<std::size_t>(octetsParLecture, 1) + FaxRecu::Longueur - 1) /
              FaxRecu::Longueur) {}

unsigned char* DecoupageFiches::Place() {
    unsigned char* const octets = reinterpret_cast<unsigned char*>(tampon_.data());
    if (aDeplacer_ > 0) {
        std::memmove(octets, octets + aDeplacer_, reste_);
        aDeplacer_ = 0;
    }
    return octets + reste_;
}

std::span<const FaxRecu> DecoupageFiches::Completer(std::size_t n) {
    if (aDeplacer_ > 0 || reste_ + n > tampon_.size() * FaxRecu::Longueur)
        throw std::logic_error("une lecture hors de la place donnée");
    reste_ += n;
    const std::size_t entieres = reste_ / FaxRecu::Longueur;
    aDeplacer_ = entieres * FaxRecu::Longueur;
    reste_ -= aDeplacer_;
    return {tampon_.data(), entieres};
}
