#include "app/controls/Accessible.h"

#include "app/controls/CommonControls.h"
#include "app/controls/SystemLibrary.h"
#include "app/controls/WindowText.h"

#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <new>

const IID IidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

namespace {

constexpr wchar_t ActionParDefaut[] = L"Appuyer";

BSTR VersBstr(const std::string& ansi) {
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    BSTR resultat = SysAllocStringLen(nullptr, static_cast<UINT>(n));
    if (resultat && n > 0)
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), resultat, n);
    return resultat;
}

bool EstLuiMeme(const VARIANT& enfant) {
    return enfant.vt == VT_I4 && enfant.lVal == CHILDID_SELF;
}

// Hand-written so that the program needs no type library: the IDispatch half is not
// implemented, as accessibility clients call the IAccessible methods directly. What it
// does not know itself (place, parent, navigation) it asks of the standard proxy.
class BoutonAccessible final : public IAccessible {
public:
    explicit BoutonAccessible(HWND bouton) : bouton_(bouton) {
        IAccessible* proxy = nullptr;
        static const auto creer =
            SystemFunction<decltype(&CreateStdAccessibleObject)>("oleacc.dll", "CreateStdAccessibleObject");
        if (creer && SUCCEEDED(creer(bouton, OBJID_CLIENT, IidAccessible, reinterpret_cast<void**>(&proxy))))
            proxy_ = proxy;
    }
    BoutonAccessible(const BoutonAccessible&) = delete;
    BoutonAccessible& operator=(const BoutonAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override {
        if (!objet)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IidAccessible) {
            *objet = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *objet = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG reste = --references_;
        if (reste == 0)
            delete this;
        return reste;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        if (n)
            *n = 0;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible: what makes it a push button.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT enfant, VARIANT* role) override {
        if (!role)
            return E_POINTER;
        if (!EstLuiMeme(enfant))
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT enfant, BSTR* nom) override {
        if (!nom)
            return E_POINTER;
        *nom = nullptr;
        if (!EstLuiMeme(enfant))
            return E_INVALIDARG;
        if (!IsWindow(bouton_))
            return E_FAIL;
        try {
            *nom = VersBstr(CaptionWithoutMarks(WindowText(bouton_)));
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return *nom ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT enfant, VARIANT* etat) override {
        if (!etat)
            return E_POINTER;
        if (!EstLuiMeme(enfant))
            return E_INVALIDARG;
        if (!IsWindow(bouton_))
            return E_FAIL;
        LONG e = 0;
        if (!IsWindowEnabled(bouton_))
            e |= STATE_SYSTEM_UNAVAILABLE;
        if (SendMessageA(bouton_, BM_GETSTATE, 0, 0) & BST_PUSHED)
            e |= STATE_SYSTEM_PRESSED;
        if (GetWindowLongA(bouton_, GWL_STYLE) & WS_TABSTOP)
            e |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == bouton_)
            e |= STATE_SYSTEM_FOCUSED;
        if (!IsWindowVisible(bouton_))
            e |= STATE_SYSTEM_INVISIBLE;
        etat->vt = VT_I4;
        etat->lVal = e;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT enfant, BSTR* action) override {
        if (!action)
            return E_POINTER;
        *action = nullptr;
        if (!EstLuiMeme(enfant))
            return E_INVALIDARG;
        *action = SysAllocString(ActionParDefaut);
        return *action ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT enfant) override {
        if (!EstLuiMeme(enfant))
            return E_INVALIDARG;
        if (!IsWindow(bouton_) || !IsWindowEnabled(bouton_))
            return E_FAIL;
        // Posted: the click may open a message box, and the tool that asked must not wait for it.
        return PostMessageA(bouton_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override {
        if (!n)
            return E_POINTER;
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** enfant) override {
        if (!enfant)
            return E_POINTER;
        *enfant = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT enfant, BSTR* valeur) override { return Texte(enfant, valeur); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT enfant, BSTR* description) override {
        return Texte(enfant, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT enfant, BSTR* aide) override { return Texte(enfant, aide); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* fichier, VARIANT, long* sujet) override {
        if (fichier)
            *fichier = nullptr;
        if (sujet)
            *sujet = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT enfant, BSTR* raccourci) override {
        return Texte(enfant, raccourci);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus)
            return E_POINTER;
        VariantInit(focus);
        if (GetFocus() == bouton_) {
            focus->vt = VT_I4;
            focus->lVal = CHILDID_SELF;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection)
            return E_POINTER;
        VariantInit(selection);
        return S_OK;
    }

    // Place, parent and neighbours: the standard proxy's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        return proxy_ ? proxy_->get_accParent(parent) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* l, long* h, VARIANT enfant) override {
        if (!x || !y || !l || !h)
            return E_POINTER;
        if (!EstLuiMeme(enfant))
            return E_INVALIDARG;
        RECT r;
        if (!GetWindowRect(bouton_, &r))
            return E_FAIL;
        *x = r.left;
        *y = r.top;
        *l = r.right - r.left;
        *h = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT depart, VARIANT* arrivee) override {
        if (!arrivee)
            return E_POINTER;
        VariantInit(arrivee);
        return proxy_ ? proxy_->accNavigate(direction, depart, arrivee) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* trouve) override {
        if (!trouve)
            return E_POINTER;
        VariantInit(trouve);
        POINT p{x, y};
        RECT r;
        if (GetWindowRect(bouton_, &r) && PtInRect(&r, p)) {
            trouve->vt = VT_I4;
            trouve->lVal = CHILDID_SELF;
            return S_OK;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long options, VARIANT enfant) override {
        if (!EstLuiMeme(enfant))
            return E_INVALIDARG;
        if ((options & SELFLAG_TAKEFOCUS) && (GetWindowLongA(bouton_, GWL_STYLE) & WS_TABSTOP)) {
            SetFocus(bouton_);
            return S_OK;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~BoutonAccessible() {
        if (proxy_)
            proxy_->Release();
    }
    // A button has no value, description, help or shortcut of its own.
    static HRESULT Texte(VARIANT enfant, BSTR* texte) {
        if (!texte)
            return E_POINTER;
        *texte = nullptr;
        return EstLuiMeme(enfant) ? S_FALSE : E_INVALIDARG;
    }

    HWND bouton_;
    IAccessible* proxy_ = nullptr;
    std::atomic<ULONG> references_{1};
};

LRESULT CALLBACK BoutonStandard(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_GETOBJECT:
        return AnswerGetObject(hwnd, wParam, lParam);
    case WM_NCDESTROY:
        RemoveSubclass(hwnd, &BoutonStandard, 0);
        break;
    }
    return DefaultSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

LRESULT AnswerGetObject(HWND button, WPARAM wParam, LPARAM lParam) {
    // The object id travels as a 32-bit value, whatever the width of lParam.
    // For any other object, 0 lets the system build its own, as DefWindowProc would.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return 0;
    // OLEACC is loaded only when a screen reader first asks, from the system folder.
    static const auto resultatDe = SystemFunction<decltype(&LresultFromObject)>("oleacc.dll", "LresultFromObject");
    if (!resultatDe)
        return 0;
    auto* objet = new (std::nothrow) BoutonAccessible(button);
    if (!objet)
        return 0;
    const LRESULT resultat = resultatDe(IidAccessible, wParam, objet);
    objet->Release(); // the result holds its own reference
    return resultat;
}

void MakeButtonAccessible(HWND button) {
    Subclass(button, &BoutonStandard, 0, 0);
}

std::string CaptionWithoutMarks(const std::string& caption) {
    std::string nom;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&')
                nom += caption[++i];
            continue;
        }
        nom += caption[i];
    }
    return nom;
}
