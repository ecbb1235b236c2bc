#pragma once
// A buffer for reads that bypass the cache (FILE_FLAG_NO_BUFFERING), where positions, lengths
// and buffers go by whole sectors; 4 KB is a multiple of every usual sector size.

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr std::size_t TailleSecteur = 4096;

// Bytes left uninitialised (they are read into at once), the start aligned on a sector.
class TamponAligne {
public:
    explicit TamponAligne(std::size_t taille) : octets_(new char[taille + TailleSecteur]) {}
    char* Debut() {
        const auto adresse = reinterpret_cast<std::uintptr_t>(octets_.get());
        return octets_.get() + (TailleSecteur - adresse % TailleSecteur) % TailleSecteur;
    }

private:
    std::unique_ptr<char[]> octets_;
};
