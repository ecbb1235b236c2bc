#pragma once
// Failure of a journal file operation: the system's error code, or 100 (short read), 101
// (short write) or 102 (a link on a removable disk), with its French message.

#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(unsigned long code);
    unsigned long Code() const { return code_; }

private:
    unsigned long code_;
};

constexpr unsigned long CodeLectureCourte = 100;
constexpr unsigned long CodeEcritureCourte = 101;
// A file of a removable disk that is a link, or lies on another volume (SurDisque).
constexpr unsigned long CodeHorsDuDisque = 102;

std::string MessageErreurES(unsigned long code);
