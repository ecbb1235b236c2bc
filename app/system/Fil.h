#pragma once
// A thread and a lock on Win32 itself. The program is built with MinGW's win32 thread model,
// whose C++ library has no std::thread or std::mutex, because the POSIX one imports functions
// that Windows XP lacks; these two types stand in for them, with the same names of members,
// so std::lock_guard<Verrou> works as with a mutex.

#include <windows.h>

#include <process.h>

#include <exception>
#include <memory>
#include <mutex> // std::lock_guard, which works with Verrou
#include <stdexcept>
#include <type_traits>
#include <utility>

// Owns one running thread until join(); like std::thread, destroying it unjoined ends the program.
class Fil {
public:
    Fil() = default;
    template <class Fonction, class = std::enable_if_t<!std::is_same_v<std::decay_t<Fonction>, Fil>>>
    explicit Fil(Fonction&& f) {
        using Corps = std::decay_t<Fonction>;
        auto corps = std::make_unique<Corps>(std::forward<Fonction>(f));
        // _beginthreadex rather than CreateThread: the C library then sets up the thread's own data.
        const auto h = _beginthreadex(nullptr, 0, &Lancer<Corps>, corps.get(), 0, nullptr);
        if (h == 0)
            throw std::runtime_error("Impossible de créer un fil d'exécution");
        corps.release(); // the thread owns it now
        poignee_ = reinterpret_cast<HANDLE>(h);
    }
    Fil(Fil&& autre) noexcept : poignee_(std::exchange(autre.poignee_, nullptr)) {}
    Fil& operator=(Fil&& autre) noexcept {
        if (joinable())
            std::terminate();
        poignee_ = std::exchange(autre.poignee_, nullptr);
        return *this;
    }
    Fil(const Fil&) = delete;
    Fil& operator=(const Fil&) = delete;
    ~Fil() {
        if (joinable())
            std::terminate();
    }

    bool joinable() const { return poignee_ != nullptr; }
    void join() {
        WaitForSingleObject(poignee_, INFINITE);
        CloseHandle(poignee_);
        poignee_ = nullptr;
    }
    // join() if the thread ends within ms milliseconds; false when it still runs.
    bool join_for(DWORD ms) {
        if (WaitForSingleObject(poignee_, ms) != WAIT_OBJECT_0)
            return false;
        join();
        return true;
    }
    // Lets the thread run on, owned by nothing: what it uses must be its own.
    void detach() {
        CloseHandle(poignee_);
        poignee_ = nullptr;
    }

private:
    template <class Corps>
    static unsigned __stdcall Lancer(void* p) {
        const std::unique_ptr<Corps> corps(static_cast<Corps*>(p));
        try {
            (*corps)();
        } catch (...) {
            std::terminate(); // as std::thread does with an escaping exception
        }
        return 0;
    }
    HANDLE poignee_ = nullptr;
};

// A lock for threads of one process.
class Verrou {
public:
    Verrou() { InitializeCriticalSection(&section_); }
    ~Verrou() { DeleteCriticalSection(&section_); }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
    void lock() { EnterCriticalSection(&section_); }
    void unlock() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};
