#pragma once
// While it lives, a drive without a disk fails the call instead of Windows asking the user
// to insert one; the process's error mode is left as it was found.

#include <windows.h>

class SansBoiteSysteme {
public:
    SansBoiteSysteme() : ancien_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~SansBoiteSysteme() { SetErrorMode(ancien_); }
    SansBoiteSysteme(const SansBoiteSysteme&) = delete;
    SansBoiteSysteme& operator=(const SansBoiteSysteme&) = delete;

private:
    UINT ancien_;
};
