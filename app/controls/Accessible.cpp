#include "app/controls/Accessible.h"

#include "app/controls/CommonControls.h"
#include "app/controls/SystemLibrary.h"
#include "app/controls/WindowText.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>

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

enum class Genre { Bouton, Barre };

// The IUnknown of our accessible objects: one interface under its names, and an object that
// goes with its last reference.
class ObjetAccessible : public IAccessible {
public:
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

protected:
    ObjetAccessible() = default;
    virtual ~ObjetAccessible() = default;

private:
    std::atomic<ULONG> references_{1};
};

// Hand-written so that the program needs no type library: the IDispatch half is not
// implemented, as accessibility clients call the IAccessible methods directly. What it
// does not know itself (place, parent, navigation) it asks of the standard proxy.
// A push button, or a progress bar, which has a value and no action.
class ControleAccessible final : public ObjetAccessible {
public:
    ControleAccessible(HWND bouton, Genre genre) : bouton_(bouton), genre_(genre) {
        IAccessible* proxy = nullptr;
        static const auto creer =
            SystemFunction<decltype(&CreateStdAccessibleObject)>("oleacc.dll", "CreateStdAccessibleObject");
        if (creer && SUCCEEDED(creer(bouton, OBJID_CLIENT, IidAccessible, reinterpret_cast<void**>(&proxy))))
            proxy_ = proxy;
    }
    ControleAccessible(const ControleAccessible&) = delete;
    ControleAccessible& operator=(const ControleAccessible&) = delete;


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
        role->lVal = genre_ == Genre::Barre ? ROLE_SYSTEM_PROGRESSBAR : ROLE_SYSTEM_PUSHBUTTON;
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
        if (genre_ == Genre::Barre)
            return S_FALSE;
        *action = SysAllocString(ActionParDefaut);
        return *action ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT enfant) override {
        if (!EstLuiMeme(enfant))
            return E_INVALIDARG;
        if (genre_ == Genre::Barre)
            return DISP_E_MEMBERNOTFOUND;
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
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT enfant, BSTR* valeur) override {
        if (genre_ != Genre::Barre || !valeur || !EstLuiMeme(enfant))
            return Texte(enfant, valeur);
        *valeur = VersBstr(std::to_string(ValeurBarre(bouton_)) + " %");
        return *valeur ? S_OK : E_OUTOFMEMORY;
    }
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
    ~ControleAccessible() override {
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
    Genre genre_;
    IAccessible* proxy_ = nullptr;
};

// The standard object of a control, named by its label: everything else is the proxy's, so a
// list keeps its role, its value and its items.
class AccessibleEtiquete final : public ObjetAccessible {
public:
    AccessibleEtiquete(IAccessible* proxy, HWND etiquette) : proxy_(proxy), etiquette_(etiquette) {}
    AccessibleEtiquete(const AccessibleEtiquete&) = delete;
    AccessibleEtiquete& operator=(const AccessibleEtiquete&) = delete;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return proxy_->GetTypeInfoCount(n); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override { return proxy_->GetTypeInfo(i, l, t); }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l, DISPID* d) override {
        return proxy_->GetIDsOfNames(r, n, c, l, d);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v, EXCEPINFO* e,
                                     UINT* a) override {
        return proxy_->Invoke(d, r, l, f, p, v, e, a);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT enfant, BSTR* nom) override {
        if (!nom)
            return E_POINTER;
        if (!EstLuiMeme(enfant) || !IsWindow(etiquette_))
            return proxy_->get_accName(enfant, nom);
        // "Disque :" is read "Disque": the colon only leads the eye to the list.
        std::string texte = CaptionWithoutMarks(WindowText(etiquette_));
        while (!texte.empty() && (texte.back() == ':' || texte.back() == ' '))
            texte.pop_back();
        *nom = VersBstr(texte);
        return *nom ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return proxy_->get_accParent(p); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override { return proxy_->get_accChildCount(n); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT e, IDispatch** d) override { return proxy_->get_accChild(e, d); }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT e, BSTR* v) override { return proxy_->get_accValue(e, v); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT e, BSTR* d) override {
        return proxy_->get_accDescription(e, d);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT e, VARIANT* r) override { return proxy_->get_accRole(e, r); }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT e, VARIANT* s) override { return proxy_->get_accState(e, s); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT e, BSTR* h) override { return proxy_->get_accHelp(e, h); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT e, long* t) override {
        return proxy_->get_accHelpTopic(f, e, t);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT e, BSTR* k) override {
        return proxy_->get_accKeyboardShortcut(e, k);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* f) override { return proxy_->get_accFocus(f); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* s) override { return proxy_->get_accSelection(s); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT e, BSTR* a) override {
        return proxy_->get_accDefaultAction(e, a);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long o, VARIANT e) override { return proxy_->accSelect(o, e); }
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* l, long* h, VARIANT e) override {
        return proxy_->accLocation(x, y, l, h, e);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long d, VARIANT s, VARIANT* a) override {
        return proxy_->accNavigate(d, s, a);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* t) override { return proxy_->accHitTest(x, y, t); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT e) override { return proxy_->accDoDefaultAction(e); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT e, BSTR n) override { return proxy_->put_accName(e, n); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT e, BSTR v) override { return proxy_->put_accValue(e, v); }

private:
    ~AccessibleEtiquete() override { proxy_->Release(); }

    IAccessible* proxy_; // owned: one reference
    HWND etiquette_;
};

LRESULT CALLBACK ControleEtiquete(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR etiquette) {
    if (message == WM_GETOBJECT && static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
        static const auto creer =
            SystemFunction<decltype(&CreateStdAccessibleObject)>("oleacc.dll", "CreateStdAccessibleObject");
        static const auto resultatDe = SystemFunction<decltype(&LresultFromObject)>("oleacc.dll", "LresultFromObject");
        IAccessible* proxy = nullptr;
        if (creer && resultatDe &&
            SUCCEEDED(creer(hwnd, OBJID_CLIENT, IidAccessible, reinterpret_cast<void**>(&proxy))) && proxy) {
            auto* objet = new (std::nothrow) AccessibleEtiquete(proxy, reinterpret_cast<HWND>(etiquette));
            if (!objet) {
                proxy->Release();
            } else {
                const LRESULT resultat = resultatDe(IidAccessible, wParam, objet);
                objet->Release();
                if (resultat)
                    return resultat;
            }
        }
    }
    if (message == WM_NCDESTROY)
        RemoveSubclass(hwnd, &ControleEtiquete, 0);
    return DefaultSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT Repondre(HWND controle, Genre genre, WPARAM wParam, LPARAM lParam) {
    // The object id travels as a 32-bit value, whatever the width of lParam.
    // For any other object, 0 lets the system build its own, as DefWindowProc would.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return 0;
    // OLEACC is loaded only when a screen reader first asks, from the system folder.
    static const auto resultatDe = SystemFunction<decltype(&LresultFromObject)>("oleacc.dll", "LresultFromObject");
    if (!resultatDe)
        return 0;
    auto* objet = new (std::nothrow) ControleAccessible(controle, genre);
    if (!objet)
        return 0;
    const LRESULT resultat = resultatDe(IidAccessible, wParam, objet);
    objet->Release(); // the result holds its own reference
    return resultat;
}

// The subclass's data is the control's Genre.
LRESULT CALLBACK ControleStandard(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR genre) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT r = Repondre(hwnd, static_cast<Genre>(genre), wParam, lParam))
            return r;
        break;
    case WM_NCDESTROY:
        RemoveSubclass(hwnd, &ControleStandard, 0);
        break;
    }
    return DefaultSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

LRESULT AnswerGetObject(HWND button, WPARAM wParam, LPARAM lParam) {
    return Repondre(button, Genre::Bouton, wParam, lParam);
}

void MakeButtonAccessible(HWND button) {
    Subclass(button, &ControleStandard, 0, static_cast<DWORD_PTR>(Genre::Bouton));
}

void NommerParEtiquette(HWND controle, HWND etiquette) {
    Subclass(controle, &ControleEtiquete, 0, reinterpret_cast<DWORD_PTR>(etiquette));
}

void RendreBarreAccessible(HWND barre) {
    Subclass(barre, &ControleStandard, 0, static_cast<DWORD_PTR>(Genre::Barre));
}

int ValeurBarre(HWND barre) {
    const auto bas = static_cast<long long>(SendMessageA(barre, PBM_GETRANGE, TRUE, 0));
    const auto haut = static_cast<long long>(SendMessageA(barre, PBM_GETRANGE, FALSE, 0));
    const auto position = static_cast<long long>(SendMessageA(barre, PBM_GETPOS, 0, 0));
    if (haut <= bas)
        return 0;
    return static_cast<int>(std::clamp((position - bas) * 100 / (haut - bas), 0LL, 100LL));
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
