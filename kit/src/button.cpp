#include "corvane_kit/button.h"

#include "corvane_kit/paint_manager.h"
#include "render.h"

using kit::EqualsNoCase;

CButtonUI::CButtonUI() {
    m_textStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
}

std::wstring_view CButtonUI::GetClass() const {
    return L"ButtonUI";
}

void* CButtonUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"Button")) return this;
    return CLabelUI::GetInterface(name);
}

void CButtonUI::SetNormalImage(std::wstring_view image) {
    m_normalImage.Set(image);
    Invalidate();
}

void CButtonUI::SetHotImage(std::wstring_view image) {
    m_hotImage.Set(image);
    Invalidate();
}

void CButtonUI::SetPushedImage(std::wstring_view image) {
    m_pushedImage.Set(image);
    Invalidate();
}

void CButtonUI::SetFocusedImage(std::wstring_view image) {
    m_focusedImage.Set(image);
    Invalidate();
}

void CButtonUI::SetDisabledImage(std::wstring_view image) {
    m_disabledImage.Set(image);
    Invalidate();
}

// A colour that cannot be read becomes 0, which the painting code takes as "not set", so the
// ordinary colour is used again. Names not known here go on to the label.
bool CButtonUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
    if (EqualsNoCase(name, L"normalimage"))
        SetNormalImage(value);
    else if (EqualsNoCase(name, L"hotimage"))
        SetHotImage(value);
    else if (EqualsNoCase(name, L"pushedimage"))
        SetPushedImage(value);
    else if (EqualsNoCase(name, L"focusedimage"))
        SetFocusedImage(value);
    else if (EqualsNoCase(name, L"disabledimage"))
        SetDisabledImage(value);
    else if (EqualsNoCase(name, L"hottextcolor"))
        m_hotTextColor = kit::ParseColor(value).value_or(0);
    else if (EqualsNoCase(name, L"pushedtextcolor"))
        m_pushedTextColor = kit::ParseColor(value).value_or(0);
    else if (EqualsNoCase(name, L"hotbkcolor"))
        m_hotBkColor = kit::ParseColor(value).value_or(0);
    else
        return CLabelUI::SetAttribute(name, value);
    Invalidate();
    return true;
}

// A press starts the capture, moves turn the pushed look on and off, and the release decides
// whether it was a click. Dragging out and back in before letting go still clicks; letting go
// outside does not.
void CButtonUI::DoEvent(UIEvent& event) {
    switch (event.type) {
        case UIEventType::ButtonDown:
        // The second press of a quick pair arrives as a double click. Treating it as a press makes
        // fast clicking count every time.
        case UIEventType::DoubleClick:
            if (!IsEnabled()) return;
            m_pushed = true;
            m_captured = true;
            Invalidate();
            return;
        case UIEventType::MouseMove:
            if (m_captured) {
                // PtInRect leaves out the right and bottom edges: in a button from 10 to 110, x =
                // 109 is inside and x = 110 is not.
                const bool inside = PtInRect(&m_rcItem, event.ptMouse) != FALSE;
                if (inside != m_pushed) {
                    m_pushed = inside;
                    Invalidate();
                }
            }
            return;
        case UIEventType::ButtonUp: {
            if (!m_captured) return;
            // Worked out before the flags are cleared, since m_pushed is part of the answer.
            const bool clicked = m_pushed && PtInRect(&m_rcItem, event.ptMouse);
            m_captured = false;
            m_pushed = false;
            Invalidate();
            // Last: the click may close the window and with it this control.
            if (clicked) Activate();
            return;
        }
        case UIEventType::MouseEnter:
            // A disabled button never becomes hot, but leaving clears the flag in either case, so
            // a button disabled under the mouse does not stay hot.
            if (IsEnabled()) {
                m_hot = true;
                Invalidate();
            }
            return;
        case UIEventType::MouseLeave:
            m_hot = false;
            Invalidate();
            return;
        default:
            CLabelUI::DoEvent(event);
    }
}

bool CButtonUI::Activate() {
    if (!CControlUI::Activate()) return false;
    Notify(L"click");
    return true;
}

bool CButtonUI::DoKeyDown(WPARAM key) {
    if (key != VK_SPACE && key != VK_RETURN) return false;
    Activate();
    return true;
}

void CButtonUI::PaintBkColor(HDC hdc) {
    // The top byte is alpha: 0x00FF0000 counts as no colour and falls through to the label's
    // background, 0xFFFF0000 is filled in.
    if (m_hot && IsEnabled() && (m_hotBkColor >> 24) != 0) {
        kit::FillColor(hdc, m_rcItem, m_hotBkColor);
        return;
    }
    CLabelUI::PaintBkColor(hdc);
}

// The states are tried in order of weight: disabled, pushed, hot, focused, normal. A state without
// a picture passes to the next that fits, so a pushed button with no pushed picture shows the hot
// one.
void CButtonUI::PaintStatusImage(HDC hdc, const RECT& rcPaint) {
    const UIImage* chosen = &m_normalImage;
    if (!IsEnabled() && !m_disabledImage.IsEmpty())
        chosen = &m_disabledImage;
    else if (IsEnabled() && m_pushed && !m_pushedImage.IsEmpty())
        chosen = &m_pushedImage;
    else if (IsEnabled() && (m_hot || m_pushed) && !m_hotImage.IsEmpty())
        chosen = &m_hotImage;
    else if (IsEnabled() && IsFocused() && !m_focusedImage.IsEmpty())
        chosen = &m_focusedImage;
    // A chosen picture that cannot be drawn is replaced by the normal one; the comparison avoids
    // trying the normal one twice.
    if (!DrawImage(hdc, *chosen, rcPaint) && chosen != &m_normalImage) DrawImage(hdc, m_normalImage, rcPaint);
}

// Follows the same order as the pictures, with 0 as "not set": a pushed button without a pushed
// colour takes the hot colour, then the ordinary one.
uint32_t CButtonUI::CurrentTextColor() const {
    if (!IsEnabled()) return m_disabledTextColor;
    if (m_pushed && m_pushedTextColor) return m_pushedTextColor;
    if ((m_hot || m_pushed) && m_hotTextColor) return m_hotTextColor;
    return m_textColor;
}

// ---- option ----

std::wstring_view COptionUI::GetClass() const {
    return L"OptionUI";
}

void* COptionUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"Option")) return this;
    return CButtonUI::GetInterface(name);
}

void COptionUI::SetGroup(std::wstring_view group) {
    m_group.assign(group);
}

void COptionUI::SetSelectedImage(std::wstring_view image) {
    m_selectedImage.Set(image);
    Invalidate();
}

void COptionUI::SetSelectedHotImage(std::wstring_view image) {
    m_selectedHotImage.Set(image);
    Invalidate();
}

// Searches from the manager's root when there is one, otherwise from the topmost parent, so
// members may sit in different containers.
void COptionUI::DeselectGroupMembers(bool bTriggerEvent) {
    CControlUI* top = this;
    while (top->GetParent()) top = top->GetParent();
    if (m_manager && m_manager->GetRoot()) top = m_manager->GetRoot();
    // Members are collected first and changed after the walk, because Selected can notify, and a
    // handler may alter the tree that is being visited.
    std::vector<COptionUI*> members;
    top->VisitTree([&](CControlUI* control) {
        auto* option = static_cast<COptionUI*>(control->GetInterface(L"Option"));
        if (option && option != this && option->IsSelected() && option->GetGroup() == m_group)
            members.push_back(option);
        return true;
    });
    for (COptionUI* option : members) option->Selected(false, bTriggerEvent);
}

void COptionUI::Selected(bool selected, bool bTriggerEvent) {
    if (m_selected == selected) return;
    m_selected = selected;
    Invalidate();
    if (selected && !m_group.empty()) DeselectGroupMembers(bTriggerEvent);
    if (bTriggerEvent && m_manager) m_manager->RaiseAccessibleEvent(EVENT_OBJECT_STATECHANGE, this);
    if (bTriggerEvent) Notify(L"selectchanged");
}

bool COptionUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
    // Group should be set before selected: with an empty group name, selecting does not touch
    // other options.
    if (EqualsNoCase(name, L"group"))
        SetGroup(value);
    else if (EqualsNoCase(name, L"selected"))
        Selected(kit::ParseBool(value), false);
    else if (EqualsNoCase(name, L"selectedimage"))
        SetSelectedImage(value);
    else if (EqualsNoCase(name, L"selectedhotimage"))
        SetSelectedHotImage(value);
    else if (EqualsNoCase(name, L"selectedtextcolor"))
        m_selectedTextColor = kit::ParseColor(value).value_or(0);
    else if (EqualsNoCase(name, L"selectedbkcolor"))
        m_selectedBkColor = kit::ParseColor(value).value_or(0);
    else
        return CButtonUI::SetAttribute(name, value);
    Invalidate();
    return true;
}

bool COptionUI::Activate() {
    // The token is taken before the handlers run, because afterwards even reading a member would
    // be wrong if the option is gone.
    const auto alive = LifeToken();
    if (!CButtonUI::Activate()) return false;
    if (!*alive) return true;  // the click's handler removed this option
    // In a group a click can only select, so clicking the selected member again changes nothing.
    // Without a group each click toggles.
    if (!m_group.empty())
        Selected(true);
    else
        Selected(!m_selected);
    return true;
}

bool COptionUI::DoKeyDown(WPARAM key) {
    const bool enterActs = key == VK_RETURN && m_manager && !m_manager->HasDefaultControl();
    if (key != VK_SPACE && !enterActs) return false;
    Activate();
    return true;
}

// The selected colour goes before the hot one, so hovering does not change the background of a
// selected option that has its own.
void COptionUI::PaintBkColor(HDC hdc) {
    if (m_selected && (m_selectedBkColor >> 24) != 0) {
        kit::FillColor(hdc, m_rcItem, m_selectedBkColor);
        return;
    }
    CButtonUI::PaintBkColor(hdc);
}

// While enabled, a selected option tries the selected hot picture, then the selected one, and
// falls back to the button's choice if neither draws. While disabled, its selected picture is used
// only when no disabled picture is set.
void COptionUI::PaintStatusImage(HDC hdc, const RECT& rcPaint) {
    if (m_selected && IsEnabled()) {
        if (m_hot && DrawImage(hdc, m_selectedHotImage, rcPaint)) return;
        if (DrawImage(hdc, m_selectedImage, rcPaint)) return;
    } else if (m_selected && !IsEnabled() && m_disabledImage.IsEmpty()) {
        if (DrawImage(hdc, m_selectedImage, rcPaint)) return;
    }
    CButtonUI::PaintStatusImage(hdc, rcPaint);
}

uint32_t COptionUI::CurrentTextColor() const {
    if (m_selected && IsEnabled() && m_selectedTextColor) return m_selectedTextColor;
    return CButtonUI::CurrentTextColor();
}
