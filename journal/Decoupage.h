#pragma once
// The buffer a journal is read into, cut into whole records: each read lands behind the start
// of a record carried over from the read before, and what it completes is handed over in
// place. Pure bytes, no file: the reader brings the reads.

#include "journal/FaxRecu.h"

#include <cstddef>
#include <span>
#include <vector>

class DecoupageFiches {
public:
    // Room for reads of up to octetsParLecture bytes (at least 1).
    explicit DecoupageFiches(std::size_t octetsParLecture);

    // Where the next read of up to octetsParLecture bytes goes.
    unsigned char* Place();
    // After a read of n bytes at Place(): the whole records now in the buffer, valid until the
    // next Place().
    std::span<const FaxRecu> Completer(std::size_t n);
    // Bytes of a record begun and not yet whole.
    std::size_t Reste() const { return reste_; }

private:
    std::vector<FaxRecu> tampon_;
    std::size_t reste_ = 0;     // bytes of a record begun, after the records handed over
    std::size_t aDeplacer_ = 0; // bytes handed over, to take off the front before the next read
};
