/*
 * Keeps the scroll range and position as plain integers beside the look of the bar, and divides
 * its area into parts that a point can be matched against.
 */
#pragma once
// A vertical scroll bar owned by a container: track, thumb and two optional buttons.
#include "corvane_kit/control.h"

// Declaring the name is enough here because only a pointer to the container is stored.
class CContainerUI;

class CScrollBarUI : public CControlUI {
  public:
    explicit CScrollBarUI(CContainerUI* owner);

    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    int GetScrollRange() const { return m_range; }
    void SetScrollRange(int range);
    int GetScrollPos() const { return m_pos; }
    void SetScrollPos(int pos);
    int GetLineSize() const { return m_lineSize; }
    int GetWidth() const { return m_width; }

    bool SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void DoPaint(HDC hdc, const RECT& rcPaint) override;
    void DoEvent(UIEvent& event) override;

  private:
    enum class Part { None, Button1, Button2, Thumb, Track };
    RECT ThumbRect() const;
    RECT TrackRect() const;
    Part PartAt(POINT pt) const;

    // Has no default value, so the constructor must set it; no setter changes it later.
    CContainerUI* m_owner;
    int m_range = 0;
    int m_pos = 0;
    int m_lineSize = 20;
    int m_width = 12;
    bool m_showButton1 = false;
    bool m_showButton2 = false;
    // ARGB: alpha FF is opaque, and 88 in red, green and blue gives a mid grey.
    uint32_t m_thumbColor = 0xFF888888;
    UIImage m_bkNormal;
    UIImage m_thumbNormal, m_thumbHot, m_thumbPushed;
    UIImage m_button1Normal, m_button1Hot, m_button2Normal, m_button2Hot;
    Part m_hotPart = Part::None;
    bool m_dragging = false;
    int m_dragStartY = 0;
    int m_dragStartPos = 0;
};
