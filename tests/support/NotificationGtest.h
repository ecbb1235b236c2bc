#pragma once
// GoogleTest's Notification on a Win32 event. GoogleTest writes it with std::mutex and
// std::condition_variable, which the C++ library of MinGW's win32 thread model lacks (the
// program is built with that model so that it runs on Windows XP); GoogleTest takes a class of
// this name instead when GTEST_HAS_NOTIFICATION_ is set. Included before every file of the tests.

#include <windows.h>

namespace testing {
namespace internal {

class Notification {
public:
    Notification() : evenement_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(evenement_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    void Notify() { SetEvent(evenement_); }
    void WaitForNotification() { WaitForSingleObject(evenement_, INFINITE); }

private:
    HANDLE evenement_;
};

} // namespace internal
} // namespace testing
