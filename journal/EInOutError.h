#pragma once
// Failure of a journal file operation: the system's error code, or 100 (short read) or
// 101 (short write), with its French message.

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

std::string MessageErreurES(unsigned long code);
