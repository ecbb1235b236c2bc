#pragma once
// Elapsed milliseconds since construction, from the performance counter.

#include <windows.h>

class Chrono {
public:
    Chrono() {
        QueryPerformanceFrequency(&frequence_);
        QueryPerformanceCounter(&debut_);
    }
    double Ms() const {
        LARGE_INTEGER fin;
        QueryPerformanceCounter(&fin);
        return 1000.0 * static_cast<double>(fin.QuadPart - debut_.QuadPart) / static_cast<double>(frequence_.QuadPart);
    }

private:
    LARGE_INTEGER frequence_, debut_;
};
