#include "app/controls/SystemMenu.h"

namespace {

constexpr UINT FirstSystemCommand = 0xF000; // SC_SIZE, the lowest of Windows' own

// True when the last item is a separator or one of ours: what follows it needs no separator.
bool EndsWithOurs(HMENU menu) {
    const int count = GetMenuItemCount(menu);
    if (count <= 0)
        return true; // nothing to set apart from
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(count - 1), TRUE, &info))
        return false;
    return (info.fType & MFT_SEPARATOR) != 0 || info.wID < FirstSystemCommand;
}

} // namespace

void AppendToSystemMenu(HMENU menu, UINT id, const char* caption) {
    if (!menu || GetMenuState(menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1))
        return;
    if (!EndsWithOurs(menu))
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, id, caption);
}
