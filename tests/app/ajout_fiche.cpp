// Another program appending to a journal while Tramel lists it, as the fax program does:
// ajout_fiche <journal> <file> appends the file's bytes to the journal in one write,
// sharing the journal for reading and writing. Exits 0 once they are written.

#include <windows.h>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const HANDLE source = CreateFileA(argv[2], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return 3;
    std::vector<char> octets(1 << 20);
    DWORD lus = 0;
    const BOOL lu = ReadFile(source, octets.data(), static_cast<DWORD>(octets.size()), &lus, nullptr);
    CloseHandle(source);
    if (!lu)
        return 3;
    const HANDLE journal = CreateFileA(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (journal == INVALID_HANDLE_VALUE)
        return 4;
    DWORD ecrits = 0;
    const BOOL ecrit = WriteFile(journal, octets.data(), lus, &ecrits, nullptr);
    CloseHandle(journal);
    return ecrit && ecrits == lus ? 0 : 5;
}
