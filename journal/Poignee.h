#pragma once
// A file handle that closes itself (move-only); Lacher hands it over to another owner.

#include <utility>

#include <windows.h>

class Poignee {
public:
    explicit Poignee(HANDLE h) : h_(h) {}
    Poignee(Poignee&& autre) noexcept : h_(autre.Lacher()) {}
    Poignee& operator=(Poignee&&) = delete;
    ~Poignee() {
        if (h_ != INVALID_HANDLE_VALUE)
            CloseHandle(h_);
    }
    bool Valide() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    HANDLE Lacher() noexcept { return std::exchange(h_, INVALID_HANDLE_VALUE); }

private:
    HANDLE h_;
};
