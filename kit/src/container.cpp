#include "corvane_kit/container.h"

#include <algorithm>

#include "corvane_kit/paint_manager.h"
#include "corvane_kit/scrollbar.h"

using kit::EqualsNoCase;

CContainerUI::CContainerUI() = default;

// Children are deleted before the CControlUI part of this object is destroyed. Their destructors
// call the manager if they have one, so an attached manager must still exist at this point.
CContainerUI::~CContainerUI() {
    for (CControlUI* item : m_items) delete item;
    m_items.clear();
    delete m_vscroll;
}

std::wstring_view CContainerUI::GetClass() const {
    return L"ContainerUI";
}

// The pointer comes back as void*, so the caller must cast it to exactly the class that the name
// stands for. Names not known here are passed to the base class.
void* CContainerUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"Container")) return this;
    return CControlUI::GetInterface(name);
}

bool CContainerUI::Add(CControlUI* control) {
    return AddAt(control, GetCount());
}

// On success the container owns the control and will delete it; on false nothing was stored and
// ownership stays with the caller. An index equal to the count is accepted and appends. SetManager
// hands over the manager and makes this container the parent, for a whole subtree if the control
// is itself a container.
bool CContainerUI::AddAt(CControlUI* control, int index) {
    if (!control || index < 0 || index > GetCount()) return false;
    m_items.insert(m_items.begin() + index, control);
    control->SetManager(m_manager, this);
    NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* control) {
    const int index = GetItemIndex(control);
    return index >= 0 && RemoveAt(index);
}

// Deletes the child, so the caller's pointer is dead after a true result. The entry leaves m_items
// before the delete, so code reached from the child's destructor no longer finds it in the list.
bool CContainerUI::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) return false;
    CControlUI* control = m_items[index];
    m_items.erase(m_items.begin() + index);
    delete control;
    NeedUpdate();
    return true;
}

void CContainerUI::RemoveAll() {
    std::vector<CControlUI*> items;
    // The swap empties m_items first, so anything that looks at this container while the children
    // are being destroyed sees no half-deleted entries.
    items.swap(m_items);
    for (CControlUI* item : items) delete item;
    if (m_vscroll) m_vscroll->SetScrollPos(0);
    NeedUpdate();
}

CControlUI* CContainerUI::GetItemAt(int index) const {
    return index >= 0 && index < GetCount() ? m_items[index] : nullptr;
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
    const auto found = std::find(m_items.begin(), m_items.end(), control);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

void CContainerUI::SetInset(const RECT& inset) {
    m_inset = inset;
    NeedUpdate();
}

void CContainerUI::SetChildPadding(int padding) {
    m_childPadding = padding;
    NeedUpdate();
}

void CContainerUI::EnableScrollBar(bool vertical) {
    if (vertical && !m_vscroll) {
        m_vscroll = new CScrollBarUI(this);
        // The bar starts hidden and takes no room; UpdateScrollRange shows it once the content is
        // taller than the area.
        m_vscroll->SetVisible(false);
        m_vscroll->SetManager(m_manager, this);
        // Without a manager there are no defaults to read yet; SetManager applies them when the
        // container is attached.
        if (m_manager) {
            if (const wchar_t* defaults = m_manager->GetDefaultAttributeList(L"VScrollBar"))
                m_vscroll->ApplyAttributeList(defaults);
        }
    } else if (!vertical && m_vscroll) {
        delete m_vscroll;
        m_vscroll = nullptr;
    }
    NeedUpdate();
}

int CContainerUI::GetScrollPos() const {
    return m_vscroll ? m_vscroll->GetScrollPos() : 0;
}

void CContainerUI::SetScrollPos(int pos) {
    if (!m_vscroll) return;
    const int before = m_vscroll->GetScrollPos();
    m_vscroll->SetScrollPos(pos);
    // The position is read back from the bar, so layout and repaint run only if it really moved.
    // SetPos with the unchanged rectangle places the children again at the new offset.
    if (m_vscroll->GetScrollPos() != before) {
        SetPos(m_rcItem);
        Invalidate();
    }
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
    // Must be worked out before the base call below overwrites m_manager, or the comparison would
    // find no change. Attaching the same manager again does not reapply the defaults, which keeps
    // later changes to the bar's attributes.
    const bool styleScrollBar = manager && manager != m_manager && m_vscroll;
    CControlUI::SetManager(manager, parent);
    for (CControlUI* item : m_items) item->SetManager(manager, this);
    if (m_vscroll) {
        m_vscroll->SetManager(manager, this);
        if (styleScrollBar) {
            if (const wchar_t* defaults = manager->GetDefaultAttributeList(L"VScrollBar"))
                m_vscroll->ApplyAttributeList(defaults);
        }
    }
}

// The area left for children after the inset and a visible bar. With an item of 0,0,200,100, an
// inset of 10 on each side and a bar 16 wide, it is 10,10,174,90. An inset larger than the item
// gives an empty area, not a negative one.
RECT CContainerUI::InnerRect() const {
    RECT inner{m_rcItem.left + m_inset.left, m_rcItem.top + m_inset.top, m_rcItem.right - m_inset.right,
               m_rcItem.bottom - m_inset.bottom};
    if (m_vscroll && m_vscroll->IsVisible()) inner.right -= m_vscroll->GetWidth();
    if (inner.right < inner.left) inner.right = inner.left;
    if (inner.bottom < inner.top) inner.bottom = inner.top;
    return inner;
}

// The position counts from the container's outer corner, so neither inset nor scroll offset moves
// a floating child. A fixed size wins over the extent of the rectangle: in a container at left
// 100, a position from 10 to 60 without fixed width gives 110 to 160.
void CContainerUI::PlaceFloat(CControlUI* control) {
    const kit::IntRect& pos = control->GetFloatPos();
    const int width = control->GetFixedWidth() > 0 ? control->GetFixedWidth() : pos.right - pos.left;
    const int height = control->GetFixedHeight() > 0 ? control->GetFixedHeight() : pos.bottom - pos.top;
    const LONG left = m_rcItem.left + pos.left;
    const LONG top = m_rcItem.top + pos.top;
    control->SetPos(RECT{left, top, left + std::max(width, 0), top + std::max(height, 0)});
}

// Returns the scroll offset to lay out with, or 0 without a bar. Content of 500 in an area of 300
// gives a range of 200 and shows the bar; content that fits gives 0 and hides it. Showing or
// hiding changes what InnerRect returns, so callers must fetch it again afterwards.
int CContainerUI::UpdateScrollRange(int contentHeight, int areaHeight) {
    if (!m_vscroll) return 0;
    const int range = std::max(contentHeight - areaHeight, 0);
    m_vscroll->SetScrollRange(range);
    m_vscroll->SetVisible(range > 0);
    return m_vscroll->GetScrollPos();
}

void CContainerUI::SetPos(const RECT& rc) {
    CControlUI::SetPos(rc);
    const RECT inner = InnerRect();
    for (CControlUI* item : m_items) {
        if (!item->IsVisible()) continue;
        if (item->IsFloat()) {
            PlaceFloat(item);
            continue;
        }
        const RECT& pad = item->GetPadding();
        const SIZE available{inner.right - inner.left, inner.bottom - inner.top};
        const SIZE wanted = item->EstimateSize(available);
        // An estimate of 0 means no size of its own, so the child fills the area less its padding.
        // The limits of ClampWidth apply only to children that do have a size.
        const int width = wanted.cx > 0 ? item->ClampWidth(wanted.cx) : available.cx - pad.left - pad.right;
        const int height = wanted.cy > 0 ? item->ClampHeight(wanted.cy) : available.cy - pad.top - pad.bottom;
        item->SetPos(RECT{inner.left + pad.left, inner.top + pad.top, inner.left + pad.left + width,
                          inner.top + pad.top + height});
    }
}

namespace {

RECT RectAttribute(std::wstring_view value) {
    const kit::IntRect r = kit::ParseRect(value);
    return RECT{r.left, r.top, r.right, r.bottom};
}

}  // namespace

bool CContainerUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
    if (EqualsNoCase(name, L"inset")) {
        SetInset(RectAttribute(value));
    } else if (EqualsNoCase(name, L"childpadding")) {
        SetChildPadding(kit::ParseInt(value));
    } else if (EqualsNoCase(name, L"vscrollbar")) {
        EnableScrollBar(kit::ParseBool(value));
    } else {
        return CControlUI::SetAttribute(name, value);
    }
    return true;
}

// Searches depth first, this container before its children, and returns the first match. Unlike
// attribute names, control names are compared with case.
CControlUI* CContainerUI::FindByName(std::wstring_view name) {
    if (m_name == name) return this;
    for (CControlUI* item : m_items) {
        if (CControlUI* found = item->FindByName(name)) return found;
    }
    return nullptr;
}

CControlUI* CContainerUI::FindAt(POINT pt) {
    if (!m_visible || !PtInRect(&m_rcItem, pt)) return nullptr;
    // The bar is asked before the children, as it lies outside the inner area that they are
    // clipped to.
    if (m_vscroll) {
        if (CControlUI* bar = m_vscroll->FindAt(pt)) return bar;
    }
    const RECT inner = InnerRect();
    const bool clipped = m_vscroll && m_vscroll->IsVisible();
    // Goes backwards because DoPaint draws forwards: where children overlap, the last one is on
    // top and must get the mouse.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        // Scrolled children can reach past the inner area, where they are not drawn; this keeps
        // those hidden parts from being hit.
        if (clipped && !(*it)->IsFloat() && !PtInRect(&inner, pt)) continue;
        if (CControlUI* found = (*it)->FindAt(pt)) return found;
    }
    // A container with the mouse disabled still lets its children be found; only its own surface
    // is passed over.
    return m_mouseEnabled ? this : nullptr;
}

// A false from the visitor ends the whole walk, since each level hands it straight up. Parents are
// visited before their children.
bool CContainerUI::VisitTree(const std::function<bool(CControlUI*)>& visit) {
    if (!visit(this)) return false;
    for (CControlUI* item : m_items) {
        if (!item->VisitTree(visit)) return false;
    }
    return true;
}

void CContainerUI::DoPaint(HDC hdc, const RECT& rcPaint) {
    RECT visible;
    if (!IntersectRect(&visible, &rcPaint, &m_rcItem)) return;
    CControlUI::DoPaint(hdc, rcPaint);
    const bool clipped = m_vscroll && m_vscroll->IsVisible();
    RECT childArea = visible;
    int saved = 0;
    if (clipped) {
        const RECT inner = InnerRect();
        if (!IntersectRect(&childArea, &visible, &inner)) childArea = RECT{};
        // The clip is needed because children scrolled partly out of view paint with their full
        // rectangle. SaveDC and RestoreDC must stay paired under the same condition, or the clip
        // would leak into later painting.
        saved = SaveDC(hdc);
        IntersectClipRect(hdc, childArea.left, childArea.top, childArea.right, childArea.bottom);
    }
    for (CControlUI* item : m_items) {
        if (!item->IsVisible()) continue;
        item->DoPaint(hdc, item->IsFloat() ? visible : childArea);
    }
    if (clipped) {
        // The clip has to go before the bar is drawn, as the bar lies outside the inner area.
        RestoreDC(hdc, saved);
        m_vscroll->DoPaint(hdc, visible);
    }
}

void CContainerUI::DoEvent(UIEvent& event) {
    if (event.type == UIEventType::ScrollWheel && m_vscroll && m_vscroll->IsVisible()) {
        // The high word holds a signed distance, and without the cast to short a turn of -120
        // would read as 65416. A distance of 240 is 2 notches, which with a line size of 20 lowers
        // the position by 120.
        const int notches = static_cast<short>(HIWORD(event.wParam)) / WHEEL_DELTA;
        SetScrollPos(GetScrollPos() - notches * 3 * m_vscroll->GetLineSize());
        return;
    }
    CControlUI::DoEvent(event);
}

// ---- vertical and horizontal layouts ----

std::wstring_view CVerticalLayoutUI::GetClass() const {
    return L"VerticalLayoutUI";
}

void* CVerticalLayoutUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"VerticalLayout")) return this;
    return CContainerUI::GetInterface(name);
}

namespace {

// The axis a layout stacks its children along: down for a vertical layout,
// across for a horizontal one. Across it, a child without a size of its own
// fills the layout.
struct StackAxis {
    bool vertical;

    int Along(SIZE size) const { return vertical ? size.cy : size.cx; }
    int Across(SIZE size) const { return vertical ? size.cx : size.cy; }
    int ClampAlong(const CControlUI& item, int size) const {
        return vertical ? item.ClampHeight(size) : item.ClampWidth(size);
    }
    int ClampAcross(const CControlUI& item, int size) const {
        return vertical ? item.ClampWidth(size) : item.ClampHeight(size);
    }
    int MinAlong(const CControlUI& item) const { return vertical ? item.GetMinHeight() : item.GetMinWidth(); }
    int PadBefore(const RECT& pad) const { return vertical ? pad.top : pad.left; }
    int PadAfter(const RECT& pad) const { return vertical ? pad.bottom : pad.right; }
    int PadAcrossBefore(const RECT& pad) const { return vertical ? pad.left : pad.top; }
    int PadAcrossAfter(const RECT& pad) const { return vertical ? pad.right : pad.bottom; }
    LONG Start(const RECT& area) const { return vertical ? area.top : area.left; }
    LONG AcrossStart(const RECT& area) const { return vertical ? area.left : area.top; }
    RECT Rect(LONG along, LONG across, int alongSize, int acrossSize) const {
        return vertical ? RECT{across, along, across + acrossSize, along + alongSize}
                        : RECT{along, across, along + alongSize, across + acrossSize};
    }
};

// Sizes along the stacking axis: fixed sizes first, the rest shared by children without one.
struct StackPlan {
    // Besides fixed sizes this includes the minimums of flexible children, paddings and gaps, so
    // it is the least length the whole stack needs.
    int fixedTotal = 0;
    int flexible = 0;
    int visible = 0;
};

StackPlan PlanStack(const std::vector<CControlUI*>& items, StackAxis axis, const RECT& area,
                    int childPadding) {
    StackPlan p;
    const SIZE available{area.right - area.left, area.bottom - area.top};
    for (CControlUI* item : items) {
        if (!item->IsVisible() || item->IsFloat()) continue;
        const int wanted = axis.Along(item->EstimateSize(available));
        ++p.visible;
        if (wanted > 0)
            p.fixedTotal += axis.ClampAlong(*item, wanted);
        else {
            ++p.flexible;
            p.fixedTotal += axis.MinAlong(*item);
        }
        p.fixedTotal += axis.PadBefore(item->GetPadding()) + axis.PadAfter(item->GetPadding());
    }
    if (p.visible > 1) p.fixedTotal += childPadding * (p.visible - 1);
    return p;
}

// Places the children one after the other from offset before the start of
// inner; a floating child goes where it says instead.
template <typename PlaceFloating>
void PlaceStack(const std::vector<CControlUI*>& items, StackAxis axis, const RECT& inner, int offset,
                int childPadding, const StackPlan& p, PlaceFloating placeFloating) {
    const SIZE available{inner.right - inner.left, inner.bottom - inner.top};
    int remaining = std::max<int>(axis.Along(available) - p.fixedTotal, 0);
    int flexibleLeft = p.flexible;
    LONG position = axis.Start(inner) - offset;
    for (CControlUI* item : items) {
        if (!item->IsVisible()) continue;
        if (item->IsFloat()) {
            placeFloating(item);
            continue;
        }
        const RECT& pad = item->GetPadding();
        const SIZE wanted = item->EstimateSize(available);
        int along = 0;
        if (axis.Along(wanted) > 0) {
            along = axis.ClampAlong(*item, axis.Along(wanted));
        } else {
            const int share = flexibleLeft > 0 ? remaining / flexibleLeft : 0;
            along = axis.ClampAlong(*item, axis.MinAlong(*item) + share);
            remaining -= along - axis.MinAlong(*item);
            --flexibleLeft;
        }
        const int across = axis.Across(wanted) > 0 ? axis.ClampAcross(*item, axis.Across(wanted))
                                                   : axis.Across(available) - axis.PadAcrossBefore(pad) -
                                                         axis.PadAcrossAfter(pad);
        item->SetPos(axis.Rect(position + axis.PadBefore(pad),
                               axis.AcrossStart(inner) + axis.PadAcrossBefore(pad), along, across));
        position += axis.PadBefore(pad) + along + axis.PadAfter(pad) + childPadding;
    }
}

constexpr StackAxis kDown{true};
constexpr StackAxis kAcross{false};

}  // namespace

void CVerticalLayoutUI::SetPos(const RECT& rc) {
    CControlUI::SetPos(rc);
    RECT inner = InnerRect();
    StackPlan p = PlanStack(m_items, kDown, inner, m_childPadding);
    int offset = UpdateScrollRange(p.fixedTotal, inner.bottom - inner.top);
    if (m_vscroll) {
        inner = InnerRect();
        p = PlanStack(m_items, kDown, inner, m_childPadding);
        offset = UpdateScrollRange(p.fixedTotal, inner.bottom - inner.top);
    }
    PlaceStack(m_items, kDown, inner, offset, m_childPadding, p,
               [this](CControlUI* item) { PlaceFloat(item); });
    if (m_vscroll && m_vscroll->IsVisible()) {
        m_vscroll->SetPos(RECT{inner.right, m_rcItem.top + m_inset.top, inner.right + m_vscroll->GetWidth(),
                               m_rcItem.bottom - m_inset.bottom});
    }
}

std::wstring_view CHorizontalLayoutUI::GetClass() const {
    return L"HorizontalLayoutUI";
}

void* CHorizontalLayoutUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"HorizontalLayout")) return this;
    return CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(const RECT& rc) {
    CControlUI::SetPos(rc);
    const RECT inner = InnerRect();
    const StackPlan p = PlanStack(m_items, kAcross, inner, m_childPadding);
    PlaceStack(m_items, kAcross, inner, 0, m_childPadding, p, [this](CControlUI* item) { PlaceFloat(item); });
}

// ---- tab layout ----

std::wstring_view CTabLayoutUI::GetClass() const {
    return L"TabLayoutUI";
}

void* CTabLayoutUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"TabLayout")) return this;
    return CContainerUI::GetInterface(name);
}

bool CTabLayoutUI::Add(CControlUI* control) {
    return AddAt(control, GetCount());
}

// Inserting at or before the selected child shifts the selection, so the same child stays shown. A
// selection may also point past the end, set by "selectedid" before the children exist: with 2,
// the first two children are added hidden and the third appears.
bool CTabLayoutUI::AddAt(CControlUI* control, int index) {
    if (!CContainerUI::AddAt(control, index)) return false;
    const int countBefore = GetCount() - 1;
    if (m_curSel < 0)
        m_curSel = 0;
    else if (m_curSel < countBefore && index <= m_curSel)
        ++m_curSel;
    for (int i = 0; i < GetCount(); ++i) m_items[i]->SetVisible(i == m_curSel);
    return true;
}

// The selection follows its child when an earlier one goes. If the selected child itself goes, the
// next one moves into its index and is shown; if it was the last, the one before it is, so
// removing index 2 of three selects 1.
bool CTabLayoutUI::Remove(CControlUI* control) {
    const int index = GetItemIndex(control);
    if (index < 0) return false;
    CContainerUI::RemoveAt(index);
    if (GetCount() == 0)
        m_curSel = -1;
    else if (index < m_curSel || m_curSel >= GetCount())
        m_curSel = std::max(m_curSel - 1, 0);
    for (int i = 0; i < GetCount(); ++i) m_items[i]->SetVisible(i == m_curSel);
    return true;
}

void CTabLayoutUI::RemoveAll() {
    CContainerUI::RemoveAll();
    // With -1, the next child added becomes the selected one.
    m_curSel = -1;
}

bool CTabLayoutUI::SelectItem(int index) {
    if (index < 0 || index >= GetCount()) return false;
    // Choosing the current tab again succeeds without a notification, so handlers see real changes
    // only.
    if (index == m_curSel) return true;
    m_curSel = index;
    for (int i = 0; i < GetCount(); ++i) m_items[i]->SetVisible(i == m_curSel);
    NeedUpdate();
    // Sent last, so a handler already finds the new selection and visibility in place.
    if (m_manager) m_manager->SendNotify(this, L"tabselect", static_cast<WPARAM>(m_curSel));
    return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* control) {
    // A control that is not a child gives index -1, which the other overload rejects.
    return SelectItem(GetItemIndex(control));
}

bool CTabLayoutUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
    if (EqualsNoCase(name, L"selectedid")) {
        const int index = kit::ParseInt(value);
        if (index >= 0 && index < GetCount())
            SelectItem(index);
        else
            m_curSel = index;
        return true;
    }
    return CContainerUI::SetAttribute(name, value);
}
