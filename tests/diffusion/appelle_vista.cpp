// A program that imports a function Windows XP lacks, GetTickCount64, for the test of the check
// of import tables: the check must name it.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include <windows.h>

#include <cstdio>

int main() {
    std::printf("%llu\n", static_cast<unsigned long long>(GetTickCount64()));
    return 0;
}
