// A program that imports OLEACC, a DLL Windows may load from beside the program, for the test of
// the check of import tables: the check must name it.
#include <windows.h>

#include <oleacc.h>

int main() {
    return LresultFromObject(IID_IUnknown, 0, nullptr) == 0 ? 0 : 1;
}
