#include "accessible_window.h"

#include <string>
#include <vector>

#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "corvane_kit/edit.h"
#include "corvane_kit/list.h"
#include "corvane_kit/paint_manager.h"

namespace kit {
namespace {

HRESULT ToBstr(const std::wstring& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

long RoleOf(CControlUI& control) {
    if (auto* option = static_cast<COptionUI*>(control.GetInterface(L"Option")))
        return option->GetGroup().empty() ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_RADIOBUTTON;
    if (control.GetInterface(L"Button")) return ROLE_SYSTEM_PUSHBUTTON;
    if (control.GetInterface(L"Edit")) return ROLE_SYSTEM_TEXT;
    if (control.GetInterface(L"Combo")) return ROLE_SYSTEM_COMBOBOX;
    if (control.GetInterface(L"List")) return ROLE_SYSTEM_LIST;
    if (control.GetInterface(L"ListItem")) return ROLE_SYSTEM_LISTITEM;
    return ROLE_SYSTEM_STATICTEXT;
}

// The English names of the default actions, as the system's own controls give them.
const wchar_t* DefaultActionOf(CControlUI& control) {
    if (auto* option = static_cast<COptionUI*>(control.GetInterface(L"Option")))
        return option->GetGroup().empty() ? (option->IsSelected() ? L"Uncheck" : L"Check") : L"Select";
    if (control.GetInterface(L"Button")) return L"Press";
    if (control.GetInterface(L"Combo")) return L"Open";
    if (control.GetInterface(L"ListItem")) return L"Select";
    return nullptr;
}

}  // namespace

HRESULT AccessibleWindow::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, kIidAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleWindow::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG AccessibleWindow::Release() {
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT AccessibleWindow::GetTypeInfoCount(UINT* count) {
    if (!count) return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT AccessibleWindow::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

// Every call below first resolves its child: the window itself (CHILDID_SELF)
// or one control; anything else is an invalid argument.
namespace {

struct Target {
    HRESULT status = S_OK;
    bool self = false;
    CControlUI* control = nullptr;
};

Target Resolve(CPaintManagerUI* manager, const VARIANT& child) {
    if (!manager) return {RPC_E_DISCONNECTED};
    if (child.vt != VT_I4) return {E_INVALIDARG};
    if (child.lVal == CHILDID_SELF) return {S_OK, true};
    const std::vector<CControlUI*> controls = manager->GetAccessibleControls();
    if (child.lVal < 1 || child.lVal > static_cast<long>(controls.size())) return {E_INVALIDARG};
    return {S_OK, false, controls[static_cast<size_t>(child.lVal - 1)]};
}

long ChildIdOf(CPaintManagerUI& manager, CControlUI* control) {
    const std::vector<CControlUI*> controls = manager.GetAccessibleControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == control) return static_cast<long>(i + 1);
    }
    return CHILDID_SELF;
}

}  // namespace

HRESULT AccessibleWindow::get_accParent(IDispatch** parent) {
    if (!parent) return E_INVALIDARG;
    *parent = nullptr;
    if (!m_manager) return RPC_E_DISCONNECTED;
    // The window object around the client area, as the system makes it.
    return AccessibleObjectFromWindow(m_manager->GetPaintWindow(), static_cast<DWORD>(OBJID_WINDOW),
                                      IID_IDispatch, reinterpret_cast<void**>(parent));
}

HRESULT AccessibleWindow::get_accChildCount(long* count) {
    if (!count) return E_INVALIDARG;
    if (!m_manager) return RPC_E_DISCONNECTED;
    *count = static_cast<long>(m_manager->GetAccessibleControls().size());
    return S_OK;
}

HRESULT AccessibleWindow::get_accChild(VARIANT child, IDispatch** dispatch) {
    if (!dispatch) return E_INVALIDARG;
    *dispatch = nullptr;
    const Target target = Resolve(m_manager, child);
    if (FAILED(target.status)) return target.status;
    if (target.self) {
        AddRef();
        *dispatch = this;
        return S_OK;
    }
    return S_FALSE;  // a simple element: its parent answers for it
}

HRESULT AccessibleWindow::get_accName(VARIANT child, BSTR* name) {
    const Target target = Resolve(m_manager, child);
    if (FAILED(target.status)) return target.status;
    return ToBstr(
        target.self ? m_manager->GetAccessibleWindowName() : m_manager->AccessibleNameOf(*target.control),
        name);
}

HRESULT AccessibleWindow::get_accValue(VARIANT child, BSTR* value) {
    const Target target = Resolve(m_manager, child);
    if (FAILED(target.status)) return target.status;
    if (!value) return E_INVALIDARG;
    *value = nullptr;
    // Only fields and combos have a value: what they hold.
    if (target.self || !(target.control->GetInterface(L"Edit") || target.control->GetInterface(L"Combo")))
        return DISP_E_MEMBERNOTFOUND;
    return ToBstr(target.control->GetText(), value);
}

HRESULT AccessibleWindow::get_accDescription(VARIANT child, BSTR* description) {
    const Target target = Resolve(m_manager, child);
    if (FAILED(target.status)) return target.status;
    // The tooltip, when it says more than the name.
    if (target.self) return ToBstr(std::wstring(), description);
    const std::wstring& tip = target.control->GetToolTip();
    return ToBstr(tip == m_manager->AccessibleNameOf(*target.control) ? std::wstring() : tip, description);
}

HRESULT AccessibleWindow::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_INVALIDARG;
    const Target target = Resolve(m_manager, child);
    if (FAILED(target.status)) return target.status;
    role->vt = VT_I4;
    role->lVal = target.self ? ROLE_SYSTEM_CLIENT : RoleOf(*target.control);
    return S_OK;
}

HRESULT AccessibleWindow::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_INVALIDARG;
    const Target target = Resolve(m_manager, child);
    if (FAILED(target.status)) return target.status;
    long bits = 0;
    if (target.self) {
        if (!IsWindowVisible(m_manager->GetPaintWindow())) bits |= STATE_SYSTEM_INVISIBLE;
        if (GetFocus() == m_manager->GetPaintWindow()) bits |= STATE_SYSTEM_FOCUSED;
        bits |= STATE_SYSTEM_FOCUSABLE;
    } else {
        CControlUI& control = *target.control;
        if (!control.IsReachable()) bits |= STATE_SYSTEM_UNAVAILABLE;
        if (control.IsTabStop() || control.GetInterface(L"ListItem")) bits |= STATE_SYSTEM_FOCUSABLE;
        if (m_manager->GetFocus() == &control) bits |= STATE_SYSTEM_FOCUSED;
        if (auto* option = static_cast<COptionUI*>(control.GetInterface(L"Option"));
            option && option->IsSelected())
            bits |= STATE_SYSTEM_CHECKED;
        if (auto* row = static_cast<CListItemBase*>(control.GetInterface(L"ListItem"))) {
            bits |= STATE_SYSTEM_SELECTABLE;
            if (row->IsSelected()) bits |= STATE_SYSTEM_SELECTED;
        }
        if (auto* edit = static_cast<CEditUI*>(control.GetInterface(L"Edit")); edit && edit->IsReadOnly())
            bits |= STATE_SYSTEM_READONLY;
        if (!control.IsTabStop() && !control.GetInterface(L"ListItem")) bits |= STATE_SYSTEM_READONLY;
    }
    state->vt = VT_I4;
    state->lVal = bits;
    return S_OK;
}

HRESULT AccessibleWindow::get_accHelp(VARIANT, BSTR* help) {
    if (help) *help = nullptr;
    return m_manager ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT AccessibleWindow::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return m_manager ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT AccessibleWindow::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    if (shortcut) *shortcut = nullptr;
    return m_manager ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT AccessibleWindow::get_accFocus(VARIANT* child) {
    if (!child) return E_INVALIDARG;
    if (!m_manager) return RPC_E_DISCONNECTED;
    VariantInit(child);
    if (GetFocus() != m_manager->GetPaintWindow() && !IsChild(m_manager->GetPaintWindow(), GetFocus()))
        return S_FALSE;
    child->vt = VT_I4;
    child->lVal = m_manager->GetFocus() ? ChildIdOf(*m_manager, m_manager->GetFocus()) : CHILDID_SELF;
    return S_OK;
}

HRESULT AccessibleWindow::get_accSelection(VARIANT* children) {
    if (!children) return E_INVALIDARG;
    if (!m_manager) return RPC_E_DISCONNECTED;
    VariantInit(children);
    return S_FALSE;
}

HRESULT AccessibleWindow::get_accDefaultAction(VARIANT child, BSTR* action) {
    const Target target = Resolve(m_manager, child);
    if (FAILED(target.status)) return target.status;
    const wchar_t* name = target.self ? nullptr : DefaultActionOf(*target.control);
    return ToBstr(name ? std::wstring(name) : std::wstring(), action);
}

HRESULT AccessibleWindow::accSelect(long flags, VARIANT child) {
    const Target target = Resolve(m_manager, child);
    if (FAILED(target.status)) return target.status;
    if (target.self || (flags & SELFLAG_TAKEFOCUS) == 0) return S_FALSE;
    m_manager->SetFocus(target.control);
    return S_OK;
}

HRESULT AccessibleWindow::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_INVALIDARG;
    const Target target = Resolve(m_manager, child);
    if (FAILED(target.status)) return target.status;
    RECT rc{};
    if (target.self)
        GetClientRect(m_manager->GetPaintWindow(), &rc);
    else
        rc = target.control->GetPos();
    POINT origin{rc.left, rc.top};
    ClientToScreen(m_manager->GetPaintWindow(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = rc.right - rc.left;
    *height = rc.bottom - rc.top;
    return S_OK;
}

HRESULT AccessibleWindow::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_INVALIDARG;
    VariantInit(end);
    const Target target = Resolve(m_manager, start);
    if (FAILED(target.status)) return target.status;
    const long count = static_cast<long>(m_manager->GetAccessibleControls().size());
    long id = 0;
    if (target.self) {
        if (direction == NAVDIR_FIRSTCHILD) id = 1;
        if (direction == NAVDIR_LASTCHILD) id = count;
    } else {
        const long from = start.lVal;
        if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT) id = from + 1;
        if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT) id = from - 1;
    }
    if (id < 1 || id > count) return S_FALSE;
    end->vt = VT_I4;
    end->lVal = id;
    return S_OK;
}

HRESULT AccessibleWindow::accHitTest(long x, long y, VARIANT* child) {
    if (!child) return E_INVALIDARG;
    if (!m_manager) return RPC_E_DISCONNECTED;
    VariantInit(child);
    POINT pt{x, y};
    ScreenToClient(m_manager->GetPaintWindow(), &pt);
    RECT client{};
    GetClientRect(m_manager->GetPaintWindow(), &client);
    if (!PtInRect(&client, pt)) return S_FALSE;
    const std::vector<CControlUI*> controls = m_manager->GetAccessibleControls();
    long id = CHILDID_SELF;
    // The innermost element under the point: later elements lie inside or above earlier ones.
    for (size_t i = 0; i < controls.size(); ++i) {
        const RECT& rc = controls[i]->GetPos();
        if (PtInRect(&rc, pt)) id = static_cast<long>(i + 1);
    }
    child->vt = VT_I4;
    child->lVal = id;
    return S_OK;
}

HRESULT AccessibleWindow::accDoDefaultAction(VARIANT child) {
    const Target target = Resolve(m_manager, child);
    if (FAILED(target.status)) return target.status;
    if (target.self) return DISP_E_MEMBERNOTFOUND;
    CControlUI& control = *target.control;
    if (auto* row = static_cast<CListItemBase*>(control.GetInterface(L"ListItem"))) {
        if (row->GetOwner()) row->GetOwner()->SelectItem(row->GetIndex(), true);
        return S_OK;
    }
    if (!DefaultActionOf(control)) return DISP_E_MEMBERNOTFOUND;
    return control.Activate() ? S_OK : E_FAIL;
}

HRESULT AccessibleWindow::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

}  // namespace kit
