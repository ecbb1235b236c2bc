#pragma once
// Failure of a journal file operation: the system's error code, or 100 (short read), 101
// (short write), 102 (a link on a removable disk) or 103 (read back unlike what was written),
// with its French message.

#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(unsigned long code);
    // A message of its own, for a failure that names its file and what to do.
    EInOutError(unsigned long code, const std::string& message);
    unsigned long Code() const { return code_; }

private:
    unsigned long code_;
};

constexpr unsigned long CodeLectureCourte = 100;
constexpr unsigned long CodeEcritureCourte = 101;
// A file of a removable disk that is a link, or lies on another volume (SurDisque).
constexpr unsigned long CodeHorsDuDisque = 102;
// A journal read back from the disk unlike what was written to it, after a second write.
constexpr unsigned long CodeJournalDifferent = 103;

std::string MessageErreurES(unsigned long code);
