#include "accessibility.h"

#include <oleacc.h>

#include <new>
#include <string>

namespace win32 {

namespace {

// Written out here: mingw's liboleacc.a carries a wrong value for it.
const IID ACCESSIBLE_IID = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// CHILDID_SELF means the window itself. Requests for any other child id go to the system's object
// unchanged.
bool is_self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

class AccessibleWindow : public IAccessible {
  public:
    AccessibleWindow(HWND window, IAccessible* standard, long role)
        : window_(window), standard_(standard), role_(role) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // These three must lead back to the wrapper: passed on to standard_, they would give the
        // client the system's object, with the system's name and role.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, ACCESSIBLE_IID)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // IOleWindow, IEnumVARIANT and the like: the system's object has them.
        return standard_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the object no longer exists after `delete this`, so
        // references_ cannot be read for the return value.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            standard_->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* error,
                                     UINT* bad_argument) override {
        return standard_->Invoke(id, iid, lcid, flags, params, result, error, bad_argument);
    }

    // IAccessible: name, role and default action are ours, the rest the system's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!is_self(child)) return standard_->get_accName(child, name);
        if (!name) return E_POINTER;
        *name = nullptr;
        if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
        const int length = GetWindowTextLengthW(window_);
        // A COM method hands no exception back to its caller, a screen reader's process.
        try {
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            const int got = GetWindowTextW(window_, text.data(), length + 1);
            if (got <= 0) return S_FALSE;
            *name = SysAllocStringLen(text.data(), static_cast<UINT>(got));
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!is_self(child)) return standard_->get_accRole(child, role);
        if (!role) return E_POINTER;
        role->vt = VT_I4;
        role->lVal = role_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!is_self(child) || role_ != ROLE_SYSTEM_PUSHBUTTON)
            return standard_->get_accDefaultAction(child, action);
        if (!action) return E_POINTER;
        *action = SysAllocString(L"Press");
        return *action ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!is_self(child) || role_ != ROLE_SYSTEM_PUSHBUTTON)
            return standard_->accDoDefaultAction(child);
        // Posted: the command may rebuild the view, which must not happen inside this call.
        return PostMessageW(window_, WM_ACCESSIBLE_ACTION, 0, 0) ? S_OK : CO_E_OBJNOTCONNECTED;
    }

    // From here on every call is passed through, child ids included, so state, place, focus and
    // navigation are what the system reports for the window.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h,
                                          VARIANT child) override {
        return standard_->accLocation(x, y, w, h, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

  private:
    // Private, so that outside code cannot delete the object or put it on the stack: Release is
    // the one way to end it.
    virtual ~AccessibleWindow() = default;

    // Starts at one, the creator's own reference, which accessible_object gives up at its end.
    LONG references_ = 1;
    HWND window_;
    IAccessible* standard_;
    long role_;
};

}  // namespace

LRESULT accessible_object(HWND window, WPARAM wparam, LPARAM lparam, long role) {
    // Both sides are cut to 32 bits: OBJID_CLIENT is a negative 32-bit value, and in a 64-bit
    // lparam it may arrive with or without its sign extended.
    if (static_cast<LONG>(lparam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, ACCESSIBLE_IID,
                                         reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    // The wrapper now owns `standard`, so it is not released here.
    auto* object = new AccessibleWindow(window, standard, role);
    // Should this fail, its error code is returned as the answer, and the Release below drops the
    // last reference, which frees the wrapper and the system's object together.
    const LRESULT result = LresultFromObject(ACCESSIBLE_IID, wparam, object);
    object->Release();  // LresultFromObject holds its own reference
    return result;
}

}  // namespace win32
