// A program that imports comctl32, which the loader would map (and what it loads) before the
// program could restrict the DLL search, for the test of the check of import tables: the check
// must name it.
#include <windows.h>

#include <commctrl.h>

int main() {
    const INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&icc) ? 0 : 1;
}
