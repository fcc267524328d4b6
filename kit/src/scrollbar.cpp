/*
 * Draws a vertical scroll bar and turns mouse input on it into scroll requests to the container
 * that owns it. DoEvent does not change the position itself: it hands the wanted position to the
 * owner, and the bar moves when SetScrollPos is called on it. Track and thumb rectangles are not
 * stored but computed from the bar's rectangle, range and position, and painting, hit testing and
 * dragging all use the same functions, so what is drawn and what reacts agree.
 */
#include "corvane_kit/scrollbar.h"

#include <algorithm>

#include "corvane_kit/container.h"
#include "render.h"

using kit::EqualsNoCase;

CScrollBarUI::CScrollBarUI(CContainerUI* owner) : m_owner(owner) {}

std::wstring_view CScrollBarUI::GetClass() const {
    return L"ScrollBarUI";
}

void* CScrollBarUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"ScrollBar")) return this;
    return CControlUI::GetInterface(name);
}

// The range is the largest position, not the content height: content of 500 in a view of 200 has a
// range of 300. A position beyond a shrunken range is pulled back to its end.
void CScrollBarUI::SetScrollRange(int range) {
    m_range = std::max(range, 0);
    m_pos = std::clamp(m_pos, 0, m_range);
}

void CScrollBarUI::SetScrollPos(int pos) {
    m_pos = std::clamp(pos, 0, m_range);
    Invalidate();
}

bool CScrollBarUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
    // The width also serves as the height of the buttons and the least height of the thumb, so it
    // is kept at 1 or more.
    if (EqualsNoCase(name, L"width"))
        m_width = std::max(kit::ParseInt(value), 1);
    else if (EqualsNoCase(name, L"linesize"))
        m_lineSize = std::max(kit::ParseInt(value), 1);
    else if (EqualsNoCase(name, L"showbutton1"))
        m_showButton1 = kit::ParseBool(value);
    else if (EqualsNoCase(name, L"showbutton2"))
        m_showButton2 = kit::ParseBool(value);
    else if (EqualsNoCase(name, L"thumbcolor"))
        m_thumbColor = kit::ParseColor(value).value_or(0);
    else if (EqualsNoCase(name, L"bknormalimage"))
        m_bkNormal.Set(value);
    else if (EqualsNoCase(name, L"thumbnormalimage"))
        m_thumbNormal.Set(value);
    else if (EqualsNoCase(name, L"thumbhotimage"))
        m_thumbHot.Set(value);
    else if (EqualsNoCase(name, L"thumbpushedimage"))
        m_thumbPushed.Set(value);
    else if (EqualsNoCase(name, L"button1normalimage"))
        m_button1Normal.Set(value);
    else if (EqualsNoCase(name, L"button1hotimage"))
        m_button1Hot.Set(value);
    else if (EqualsNoCase(name, L"button2normalimage"))
        m_button2Normal.Set(value);
    else if (EqualsNoCase(name, L"button2hotimage"))
        m_button2Hot.Set(value);
    else
        return CControlUI::SetAttribute(name, value);
    return true;
}

RECT CScrollBarUI::TrackRect() const {
    RECT track = m_rcItem;
    if (m_showButton1) track.top += m_width;
    if (m_showButton2) track.bottom -= m_width;
    // A bar too short for its buttons gets an empty track instead of a reversed one: height 20
    // with two buttons of 16 would run from 16 to 4 and is set to 16 to 16.
    if (track.bottom < track.top) track.bottom = track.top;
    return track;
}

// The thumb takes the share of the track that the page has of the whole content. A bar 200 high
// with two buttons of 16 has a track of 168; with range 300 the thumb is 168 * 200 / 500 = 67
// high. That leaves a travel of 101, and position 150 puts the thumb 50 below the top of the
// track.
RECT CScrollBarUI::ThumbRect() const {
    const RECT track = TrackRect();
    const int trackHeight = track.bottom - track.top;
    const int page = m_owner ? m_rcItem.bottom - m_rcItem.top : trackHeight;
    const int total = page + m_range;
    int thumbHeight = total > 0 ? trackHeight * page / total : trackHeight;
    // The lower bound is itself limited to the track height, because std::clamp needs its lower
    // bound not to exceed the upper one.
    thumbHeight = std::clamp(thumbHeight, std::min(m_width, trackHeight), trackHeight);
    const int travel = trackHeight - thumbHeight;
    // With range 0 there is nothing to divide by, and the thumb stays at the top.
    const int top = m_range > 0 ? travel * m_pos / m_range : 0;
    return RECT{track.left, track.top + top, track.right, track.top + top + thumbHeight};
}

CScrollBarUI::Part CScrollBarUI::PartAt(POINT pt) const {
    if (!PtInRect(&m_rcItem, pt)) return Part::None;
    // Buttons are tested before the thumb, and the first one wins where both overlap on a very
    // short bar.
    if (m_showButton1 && pt.y < m_rcItem.top + m_width) return Part::Button1;
    if (m_showButton2 && pt.y >= m_rcItem.bottom - m_width) return Part::Button2;
    const RECT thumb = ThumbRect();
    return PtInRect(&thumb, pt) ? Part::Thumb : Part::Track;
}

void CScrollBarUI::DoPaint(HDC hdc, const RECT& rcPaint) {
    RECT visible;
    if (!IntersectRect(&visible, &rcPaint, &m_rcItem)) return;
    PaintBkColor(hdc);
    m_bkNormal.Draw(hdc, m_rcItem, visible);
    if (m_showButton1) {
        const RECT button{m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.top + m_width};
        const bool hot = m_hotPart == Part::Button1 && !m_button1Hot.IsEmpty();
        (hot ? m_button1Hot : m_button1Normal).Draw(hdc, button, visible);
    }
    if (m_showButton2) {
        const RECT button{m_rcItem.left, m_rcItem.bottom - m_width, m_rcItem.right, m_rcItem.bottom};
        const bool hot = m_hotPart == Part::Button2 && !m_button2Hot.IsEmpty();
        (hot ? m_button2Hot : m_button2Normal).Draw(hdc, button, visible);
    }
    const RECT thumb = ThumbRect();
    // Pushed goes before hot and hot before normal, each only if its picture is set, so a drag
    // without a pushed picture still shows one of the others.
    const UIImage& image = m_dragging && !m_thumbPushed.IsEmpty()              ? m_thumbPushed
                           : m_hotPart == Part::Thumb && !m_thumbHot.IsEmpty() ? m_thumbHot
                                                                               : m_thumbNormal;
    if (!image.Draw(hdc, thumb, visible)) kit::FillColor(hdc, thumb, m_thumbColor);
}

void CScrollBarUI::DoEvent(UIEvent& event) {
    if (!m_owner) return;
    const RECT thumb = ThumbRect();
    switch (event.type) {
        case UIEventType::ButtonDown:
        // The second press of a quick pair arrives as a double click; treating it as a press keeps
        // rapid clicks on a button scrolling each time.
        case UIEventType::DoubleClick: {
            const Part part = PartAt(event.ptMouse);
            if (part == Part::Thumb) {
                m_dragging = true;
                m_dragStartY = event.ptMouse.y;
                m_dragStartPos = m_pos;
            } else if (part == Part::Button1) {
                // The wanted position is not limited here and may be below 0 or above the range.
                m_owner->SetScrollPos(m_pos - m_lineSize);
            } else if (part == Part::Button2) {
                m_owner->SetScrollPos(m_pos + m_lineSize);
            } else if (part == Part::Track) {
                const int page = m_rcItem.bottom - m_rcItem.top;
                // A click beside the thumb moves by the full bar height, the same page size that
                // ThumbRect uses.
                m_owner->SetScrollPos(event.ptMouse.y < thumb.top ? m_pos - page : m_pos + page);
            }
            Invalidate();
            return;
        }
        case UIEventType::ButtonUp:
            m_dragging = false;
            Invalidate();
            return;
        case UIEventType::MouseMove:
        case UIEventType::MouseEnter: {
            if (m_dragging) {
                const RECT track = TrackRect();
                const int travel = (track.bottom - track.top) - (thumb.bottom - thumb.top);
                // The position is worked out from where the drag began, not from the last move, so
                // rounding does not add up. With travel 101 and range 300, 20 pixels down adds 59.
                // Travel is 0 when the thumb fills the track, and the division must then be
                // skipped.
                if (travel > 0)
                    m_owner->SetScrollPos(m_dragStartPos +
                                          (event.ptMouse.y - m_dragStartY) * m_range / travel);
                return;
            }
            const Part part = PartAt(event.ptMouse);
            if (part != m_hotPart) {
                m_hotPart = part;
                Invalidate();
            }
            return;
        }
        case UIEventType::MouseLeave:
            // Leaving the bar clears only the hot part; a drag goes on until the button is
            // released.
            m_hotPart = Part::None;
            Invalidate();
            return;
        case UIEventType::ScrollWheel:
            m_owner->DoEvent(event);
            return;
        default:
            CControlUI::DoEvent(event);
    }
}
