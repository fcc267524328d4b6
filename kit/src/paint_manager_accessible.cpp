// A window for screen readers: the controls they see, their names, the
// answer to WM_GETOBJECT and the win events of focus and state changes.
#include "accessible_window.h"
#include "corvane_kit/control.h"
#include "corvane_kit/paint_manager.h"

namespace {

bool IsShown(const CControlUI* control) {
    for (; control; control = control->GetParent()) {
        if (!control->IsVisible()) return false;
    }
    return true;
}

// Inside a control that is one element as a whole (a combo, a button, a list's row),
// where nothing more is an element of its own; a list's rows are.
bool InsideAnElement(const CControlUI& control) {
    for (const CControlUI* c = control.GetParent(); c; c = c->GetParent()) {
        auto* self = const_cast<CControlUI*>(c);
        if (self->GetInterface(L"ListItem")) return true;
        if (c->IsTabStop() && !self->GetInterface(L"List")) return true;
    }
    return false;
}

std::wstring TextsInside(CControlUI& control) {
    std::wstring texts;
    control.VisitTree([&](CControlUI* c) {
        if (!c->GetText().empty()) texts += (texts.empty() ? L"" : L" ") + c->GetText();
        return true;
    });
    return texts;
}

}  // namespace

void CPaintManagerUI::SetAccessibleNamer(AccessibleNamer namer) {
    m_accessibleNamer = std::move(namer);
}

std::wstring CPaintManagerUI::AccessibleNameOf(const CControlUI& control) const {
    auto& self = const_cast<CControlUI&>(control);
    std::wstring name = m_accessibleNamer ? m_accessibleNamer(control) : std::wstring();
    if (name.empty() && self.GetInterface(L"ListItem")) name = TextsInside(self);
    // A combo's name is what it is for; its text is its value.
    if (name.empty() && !self.GetInterface(L"Combo") && !self.GetInterface(L"Edit")) name = control.GetText();
    if (name.empty() && !control.GetLabelControl().empty()) {
        if (CControlUI* label = FindControl(control.GetLabelControl())) name = AccessibleNameOf(*label);
    }
    if (name.empty()) name = control.GetToolTip();
    return name;
}

void CPaintManagerUI::SetAccessibleWindowName(std::wstring_view name) {
    m_accessibleWindowName.assign(name);
}

std::wstring CPaintManagerUI::GetAccessibleWindowName() const {
    if (!m_accessibleWindowName.empty() || !m_hwnd) return m_accessibleWindowName;
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(m_hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(m_hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::vector<CControlUI*> CPaintManagerUI::GetAccessibleControls() const {
    std::vector<CControlUI*> controls;
    if (!m_root) return controls;
    m_root->VisitTree([&](CControlUI* control) {
        if (!IsShown(control) || InsideAnElement(*control)) return true;
        const bool element = control->IsTabStop() || control->GetInterface(L"ListItem") ||
                             (control->GetInterface(L"Label") && !AccessibleNameOf(*control).empty());
        if (element) controls.push_back(control);
        return true;
    });
    return controls;
}

void CPaintManagerUI::RaiseAccessibleEvent(DWORD event, CControlUI* control) {
    // Finding the child id walks the tree: only when someone listens.
    if (!m_hwnd || !control || !IsWinEventHookInstalled(event)) return;
    const std::vector<CControlUI*> controls = GetAccessibleControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == control) {
            NotifyWinEvent(event, m_hwnd, OBJID_CLIENT, static_cast<LONG>(i + 1));
            return;
        }
    }
}

LRESULT CPaintManagerUI::AnswerGetObject(WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) || !m_hwnd) return 0;
    if (!m_accessible) m_accessible = new kit::AccessibleWindow(*this);
    return LresultFromObject(kit::kIidAccessible, wParam, m_accessible);
}

void CPaintManagerUI::DisconnectAccessible() {
    if (!m_accessible) return;
    m_accessible->Disconnect();
    m_accessible->Release();
    m_accessible = nullptr;
}
