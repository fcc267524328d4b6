#include "corvane_kit/control.h"

#include <algorithm>

#include "corvane_kit/paint_manager.h"
#include "render.h"

using kit::EqualsNoCase;

CControlUI::CControlUI() = default;

// The flag behind m_alive is cleared before the manager is told, so code reached from ReapObjects
// that checks it already sees the control as gone.
CControlUI::~CControlUI() {
    *m_alive = false;
    if (m_manager) m_manager->ReapObjects(this);
}

std::wstring_view CControlUI::GetClass() const {
    return L"ControlUI";
}

void* CControlUI::GetInterface(std::wstring_view name) {
    return EqualsNoCase(name, L"Control") ? this : nullptr;
}

void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
    // The old manager must drop its references to this control before m_manager is replaced, as it
    // can't be reached from here afterwards. A move to another parent under the same manager skips
    // this.
    if (m_manager && m_manager != manager) m_manager->ReapObjects(this);
    m_manager = manager;
    m_parent = parent;
}

void CControlUI::SetText(std::wstring_view text) {
    if (m_text == text) return;
    m_text.assign(text);
    Invalidate();
}

void CControlUI::SetPos(const RECT& rc) {
    RECT fixed = rc;
    // An inverted rectangle collapses to zero size at its left or top edge: left 50 with right 40
    // becomes 50 to 50.
    if (fixed.right < fixed.left) fixed.right = fixed.left;
    if (fixed.bottom < fixed.top) fixed.bottom = fixed.top;
    m_rcItem = fixed;
}

void CControlUI::SetFloat(bool value) {
    if (m_float == value) return;
    m_float = value;
    NeedParentUpdate();
}

// Zero means no fixed width, which the layouts take as leave to stretch the control; negative
// input is stored as zero.
void CControlUI::SetFixedWidth(int cx) {
    m_fixed.cx = std::max(cx, 0);
    NeedParentUpdate();
}

void CControlUI::SetFixedHeight(int cy) {
    m_fixed.cy = std::max(cy, 0);
    NeedParentUpdate();
}

void CControlUI::SetPadding(const RECT& padding) {
    m_padding = padding;
    NeedParentUpdate();
}

// The base control ignores the space on offer. A zero on either axis tells the layout that the
// control has no size of its own there.
SIZE CControlUI::EstimateSize(SIZE) {
    return m_fixed;
}

// A maximum of zero means no upper limit. The minimum is applied last and wins a conflict: with a
// minimum of 80 and a maximum of 50, a width of 60 first becomes 50 and then 80.
int CControlUI::ClampWidth(int cx) const {
    if (m_max.cx > 0) cx = std::min<int>(cx, m_max.cx);
    return std::max<int>(cx, m_min.cx);
}

int CControlUI::ClampHeight(int cy) const {
    if (m_max.cy > 0) cy = std::min<int>(cy, m_max.cy);
    return std::max<int>(cy, m_min.cy);
}

void CControlUI::SetVisible(bool visible) {
    if (m_visible == visible) return;
    const bool wasFocused = m_focused;
    m_visible = visible;
    // m_visible is already false here, so handling of the lost focus sees the control as hidden.
    if (!visible && wasFocused && m_manager) m_manager->SetFocus(nullptr);
    // Layouts skip hidden children, so the neighbours may have to move. Invalidate would not do
    // here, as it returns early for a hidden control.
    NeedParentUpdate();
}

void CControlUI::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Invalidate();
}

void CControlUI::SetFocus() {
    // Only asks the manager; m_focused changes when the SetFocus event arrives in DoEvent.
    if (m_manager) m_manager->SetFocus(this);
}

void CControlUI::SetBkColor(uint32_t argb) {
    m_bkColor = argb;
    Invalidate();
}

void CControlUI::SetBkColor2(uint32_t argb) {
    m_bkColor2 = argb;
    Invalidate();
}

void CControlUI::SetBorderColor(uint32_t argb) {
    m_borderColor = argb;
    Invalidate();
}

void CControlUI::SetBorderSize(int size) {
    m_borderSize = std::max(size, 0);
    Invalidate();
}

void CControlUI::SetBkImage(std::wstring_view image) {
    m_bkImage.Set(image);
    Invalidate();
}

namespace {

uint32_t ColorOr(std::wstring_view value, uint32_t fallback) {
    return kit::ParseColor(value).value_or(fallback);
}

}  // namespace

bool CControlUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
    if (EqualsNoCase(name, L"name")) {
        SetName(value);
    } else if (EqualsNoCase(name, L"pos")) {
        m_floatPos = kit::ParseRect(value);
        if (m_floatPos.right > m_floatPos.left) m_fixed.cx = m_floatPos.right - m_floatPos.left;
        if (m_floatPos.bottom > m_floatPos.top) m_fixed.cy = m_floatPos.bottom - m_floatPos.top;
        NeedParentUpdate();
    } else if (EqualsNoCase(name, L"float")) {
        SetFloat(kit::ParseBool(value));
    } else if (EqualsNoCase(name, L"width")) {
        SetFixedWidth(kit::ParseInt(value));
    } else if (EqualsNoCase(name, L"height")) {
        SetFixedHeight(kit::ParseInt(value));
    } else if (EqualsNoCase(name, L"minwidth")) {
        m_min.cx = kit::ParseInt(value);
        NeedParentUpdate();
    } else if (EqualsNoCase(name, L"minheight")) {
        m_min.cy = kit::ParseInt(value);
        NeedParentUpdate();
    } else if (EqualsNoCase(name, L"maxwidth")) {
        m_max.cx = kit::ParseInt(value);
        NeedParentUpdate();
    } else if (EqualsNoCase(name, L"maxheight")) {
        m_max.cy = kit::ParseInt(value);
        NeedParentUpdate();
    } else if (EqualsNoCase(name, L"padding")) {
        const kit::IntRect r = kit::ParseRect(value);
        SetPadding(RECT{r.left, r.top, r.right, r.bottom});
    } else if (EqualsNoCase(name, L"visible")) {
        SetVisible(kit::ParseBool(value));
    } else if (EqualsNoCase(name, L"enabled")) {
        SetEnabled(kit::ParseBool(value));
    } else if (EqualsNoCase(name, L"mouse")) {
        SetMouseEnabled(kit::ParseBool(value));
    } else if (EqualsNoCase(name, L"menu")) {
        SetContextMenuUsed(kit::ParseBool(value));
    } else if (EqualsNoCase(name, L"text")) {
        SetText(value);
    } else if (EqualsNoCase(name, L"tooltip")) {
        SetToolTip(value);
    } else if (EqualsNoCase(name, L"userdata")) {
        SetUserData(value);
    } else if (EqualsNoCase(name, L"bkcolor")) {
        SetBkColor(ColorOr(value, 0));
    } else if (EqualsNoCase(name, L"bkcolor2")) {
        SetBkColor2(ColorOr(value, 0));
    } else if (EqualsNoCase(name, L"bordercolor")) {
        SetBorderColor(ColorOr(value, 0));
    } else if (EqualsNoCase(name, L"bordersize")) {
        SetBorderSize(kit::ParseInt(value));
    } else if (EqualsNoCase(name, L"bkimage")) {
        SetBkImage(value);
    } else if (EqualsNoCase(name, L"tabstop")) {
        m_tabStop = kit::ParseBool(value) ? 1 : 0;
    } else if (EqualsNoCase(name, L"taborder")) {
        m_tabOrder = kit::ParseInt(value);
    } else if (EqualsNoCase(name, L"label")) {
        m_label.assign(value);
    } else {
        return false;
    }
    return true;
}

// Goes through the virtual SetAttribute, so attributes of derived classes work too. They are
// applied in the order of the parsed list, a later duplicate overriding an earlier one, and
// unknown names are skipped because the result is ignored.
void CControlUI::ApplyAttributeList(std::wstring_view list) {
    std::vector<kit::MarkupAttribute> attributes;
    kit::ParseAttributeList(list, attributes);
    for (const auto& attribute : attributes) SetAttribute(attribute.name, attribute.value);
}

CControlUI* CControlUI::FindByName(std::wstring_view name) {
    return m_name == name ? this : nullptr;
}

CControlUI* CControlUI::FindAt(POINT pt) {
    // A control with the mouse disabled lets the hit through, so the container goes on to the
    // siblings beneath it and then to itself.
    if (!m_visible || !m_mouseEnabled) return nullptr;
    return PtInRect(&m_rcItem, pt) ? this : nullptr;
}

bool CControlUI::VisitTree(const std::function<bool(CControlUI*)>& visit) {
    return visit(this);
}

// Layers are painted from back to front, so the border ends up over the image and the text.
// Derived classes can replace single steps and keep this order.
void CControlUI::DoPaint(HDC hdc, const RECT& rcPaint) {
    RECT visible;
    if (!IntersectRect(&visible, &rcPaint, &m_rcItem)) return;
    PaintBkColor(hdc);
    PaintBkImage(hdc, visible);
    PaintStatusImage(hdc, visible);
    PaintText(hdc, visible);
    PaintBorder(hdc);
}

void CControlUI::PaintBkColor(HDC hdc) {
    // The gradient needs a second colour and a first one that is not fully transparent; otherwise
    // the first colour alone is filled.
    if (m_bkColor2 != 0 && (m_bkColor >> 24) != 0) {
        kit::FillGradient(hdc, m_rcItem, m_bkColor, m_bkColor2);
    } else {
        kit::FillColor(hdc, m_rcItem, m_bkColor);
    }
}

void CControlUI::PaintBkImage(HDC hdc, const RECT& rcPaint) {
    DrawImage(hdc, m_bkImage, rcPaint);
}

void CControlUI::PaintStatusImage(HDC, const RECT&) {}

void CControlUI::PaintText(HDC, const RECT&) {}

void CControlUI::PaintBorder(HDC hdc) {
    kit::DrawFrame(hdc, m_rcItem, m_borderSize, m_borderColor);
}

bool CControlUI::DrawImage(HDC hdc, const UIImage& image, const RECT& rcPaint) const {
    return image.Draw(hdc, m_rcItem, rcPaint);
}

namespace {

// Mouse input a control does not use goes on to what contains it (a row under a label, a list under a row).
bool IsBubblingEvent(UIEventType type) {
    switch (type) {
        case UIEventType::MouseMove:
        case UIEventType::MouseEnter:
        case UIEventType::MouseLeave:
        case UIEventType::ButtonDown:
        case UIEventType::ButtonUp:
        case UIEventType::DoubleClick:
        case UIEventType::RightButtonDown:
        case UIEventType::ContextMenu:
        case UIEventType::ScrollWheel:
            return true;
        // Focus events end up here and stay with the control. If they bubbled, DoEvent would mark
        // the ancestors as focused too.
        default:
            return false;
    }
}

}  // namespace

void CControlUI::DoEvent(UIEvent& event) {
    if (IsBubblingEvent(event.type)) {
        // The parent's DoEvent is virtual, so the event climbs until an ancestor uses it, as a
        // container with a visible scroll bar does with the wheel, or until there is no parent.
        if (m_parent) m_parent->DoEvent(event);
        return;
    }
    if (event.type == UIEventType::SetFocus) {
        m_focused = true;
        Invalidate();
    } else if (event.type == UIEventType::KillFocus) {
        m_focused = false;
        Invalidate();
    }
}

bool CControlUI::Activate() {
    return IsVisible() && IsEnabled();
}

bool CControlUI::IsTabStop() const {
    return m_tabStop >= 0 ? m_tabStop == 1 : TakesKeyboardFocus();
}

bool CControlUI::DoKeyDown(WPARAM) {
    return false;
}

bool CControlUI::IsReachable() const {
    for (const CControlUI* control = this; control; control = control->GetParent()) {
        if (!control->IsVisible() || !control->IsEnabled()) return false;
    }
    return true;
}

void CControlUI::Notify(std::wstring_view type, WPARAM wParam, LPARAM lParam) {
    if (m_manager) m_manager->SendNotify(this, type, wParam, lParam, false);
}

void CControlUI::Invalidate() {
    // A control that is detached, hidden or not yet given an area has nothing on screen to
    // repaint.
    if (!m_manager || !m_visible || IsRectEmpty(&m_rcItem)) return;
    m_manager->Invalidate(m_rcItem);
}

void CControlUI::NeedUpdate() {
    if (m_manager) m_manager->NeedUpdate();
}

// The request goes to the manager and not through m_parent, so it also works for a control without
// a parent.
void CControlUI::NeedParentUpdate() {
    if (m_manager) m_manager->NeedUpdate();
}
