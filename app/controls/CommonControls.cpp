#include "app/controls/CommonControls.h"

#include "app/controls/SystemLibrary.h"

namespace {

HMODULE Charger() {
    // Where the process's activation context redirects comctl32 (the manifest's version 6), the
    // redirection answers a load by name before any folder is searched. Without it the name
    // would be searched for, beside the program first on Windows XP: the system folder's copy is
    // then loaded by its full path.
    ACTCTX_SECTION_KEYED_DATA redirection{};
    redirection.cbSize = sizeof redirection;
    if (FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, "comctl32.dll",
                                 &redirection))
        return LoadLibraryA("comctl32.dll");
    return LoadSystemLibrary("comctl32.dll");
}

// By name where version 6 exports it, by ordinal otherwise (versions 5.8 export the subclass
// functions by ordinal only).
template <class Function> Function Fonction(const char* nom, WORD ordinal = 0) {
    const HMODULE module = CommonControlsModule();
    if (!module)
        return nullptr;
    FARPROC adresse = GetProcAddress(module, nom);
    if (!adresse && ordinal)
        adresse = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
    return reinterpret_cast<Function>(reinterpret_cast<void*>(adresse));
}

} // namespace

HMODULE CommonControlsModule() {
    static const HMODULE module = Charger();
    return module;
}

bool InitCommonControlsAtRunTime(DWORD classes) {
    using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    static const auto init = Fonction<Init>("InitCommonControlsEx");
    const INITCOMMONCONTROLSEX icc{sizeof icc, classes};
    return init && init(&icc);
}

bool Subclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
    using Set = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR);
    static const auto set = Fonction<Set>("SetWindowSubclass", 410);
    return set && set(window, procedure, id, data);
}

bool RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
    using Remove = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR);
    static const auto remove = Fonction<Remove>("RemoveWindowSubclass", 412);
    return remove && remove(window, procedure, id);
}

LRESULT DefaultSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using Def = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
    static const auto def = Fonction<Def>("DefSubclassProc", 413);
    // Without comctl32 nothing was subclassed, and this is never reached.
    return def ? def(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}
