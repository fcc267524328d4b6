/*
 * Implements a scrolling list: its rows, an optional header and the style the rows share. Mouse
 * input on a row goes through a common handler that reports to the owning list, which moves the
 * selection, scrolls the row into view and notifies through the paint manager. Rows paint from the
 * owner's style, the selection and their own hot flag. The header is kept apart from the row
 * items, so the list itself forwards layout, painting, hit tests and lookups to it. Row indices
 * and the current selection must stay in step with the items, so adding or removing a row corrects
 * both.
 */
#include "corvane_kit/list.h"

#include <algorithm>

#include "corvane_kit/paint_manager.h"
#include "corvane_kit/scrollbar.h"
#include "render.h"
#include "text_render.h"

using kit::EqualsNoCase;

namespace {

// Text that does not parse gives 0, which row text painting takes as "no colour set" for the
// selected and hot states.
uint32_t Color(std::wstring_view value) {
    return kit::ParseColor(value).value_or(0);
}

// The void pointer is cast straight back to CListItemBase, so a row's GetInterface must have
// converted to exactly that type. Null for a null control or one that is not a list row.
CListItemBase* AsListItem(CControlUI* control) {
    return control ? static_cast<CListItemBase*>(control->GetInterface(L"ListItem")) : nullptr;
}

}  // namespace

// Returns false for a name it does not know, which lets CListUI::SetAttribute try its own
// attributes and then the base class.
bool ListItemStyle::SetAttribute(std::wstring_view name, std::wstring_view value) {
    if (EqualsNoCase(name, L"itemfont"))
        font = kit::ParseInt(value, -1);
    else if (EqualsNoCase(name, L"itemtextcolor"))
        textColor = Color(value);
    else if (EqualsNoCase(name, L"itembkcolor"))
        bkColor = Color(value);
    else if (EqualsNoCase(name, L"itemhottextcolor"))
        hotTextColor = Color(value);
    else if (EqualsNoCase(name, L"itemhotbkcolor"))
        hotBkColor = Color(value);
    else if (EqualsNoCase(name, L"itemselectedtextcolor"))
        selectedTextColor = Color(value);
    else if (EqualsNoCase(name, L"itemselectedbkcolor"))
        selectedBkColor = Color(value);
    else if (EqualsNoCase(name, L"itemdisabledtextcolor"))
        disabledTextColor = Color(value);
    else if (EqualsNoCase(name, L"itemhotimage"))
        hotImage.Set(value);
    else if (EqualsNoCase(name, L"itemselectedimage"))
        selectedImage.Set(value);
    else if (EqualsNoCase(name, L"itemtextpadding")) {
        // The four numbers are distances taken off each side, not a rectangle: 5,0,5,0 on a row
        // spanning 0 to 200 leaves text from 5 to 195.
        const kit::IntRect r = kit::ParseRect(value);
        textPadding = RECT{r.left, r.top, r.right, r.bottom};
    } else if (EqualsNoCase(name, L"itemalign")) {
        // Only the horizontal flags are replaced, so vertical and single-line flags survive.
        // DT_LEFT is 0, so clearing the other two is what really selects left.
        textStyle &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
        if (value == L"center")
            textStyle |= DT_CENTER;
        else if (value == L"right")
            textStyle |= DT_RIGHT;
        else
            textStyle |= DT_LEFT;
    } else {
        return false;
    }
    return true;
}

// ---- rows ----

bool CListItemBase::HandleItemEvent(CControlUI& self, UIEvent& event) {
    switch (event.type) {
        case UIEventType::ButtonDown:
        case UIEventType::DoubleClick:
            if (self.IsEnabled() && m_owner) {
                // The "itemclick" handler may delete this row. The life token, owner and index are
                // therefore taken beforehand, and no member is read after the call.
                const auto alive = self.LifeToken();
                IListOwnerUI* owner = m_owner;
                const int index = m_index;
                owner->ItemClicked(&self);
                if (*alive) owner->SelectItem(index, true);  // unless "itemclick" removed the row
            }
            return true;
        case UIEventType::RightButtonDown:
            if (self.IsEnabled() && m_owner) m_owner->SelectItem(m_index, true);
            return true;
        case UIEventType::ButtonUp:
            return true;
        case UIEventType::MouseEnter:
            if (!m_hotItem) {
                m_hotItem = true;
                self.Invalidate();
            }
            return true;
        case UIEventType::MouseLeave: {
            // Leaving one control of the row for another keeps the row hot.
            const bool inside = PtInRect(&self.GetPos(), event.ptMouse) != FALSE;
            // Repaints only when the hot state really changes, not on each move between the row's
            // children.
            if (m_hotItem != inside) {
                m_hotItem = inside;
                self.Invalidate();
            }
            return true;
        }
        case UIEventType::MouseMove:
            return true;
        default:
            return false;
    }
}

// Selection wins over hot, so a selected row under the mouse keeps its selected look. The image
// goes over the colour, and an empty image leaves just the colour.
void CListItemBase::PaintItemBackground(HDC hdc, const RECT& rc, const RECT& rcPaint) const {
    if (!m_owner) return;
    const ListItemStyle& style = m_owner->GetItemStyle();
    if (IsSelected()) {
        kit::FillColor(hdc, rc, style.selectedBkColor);
        style.selectedImage.Draw(hdc, rc, rcPaint);
    } else if (m_hotItem) {
        kit::FillColor(hdc, rc, style.hotBkColor);
        style.hotImage.Draw(hdc, rc, rcPaint);
    } else {
        kit::FillColor(hdc, rc, style.bkColor);
    }
}

std::wstring_view CListContainerElementUI::GetClass() const {
    return L"ListContainerElementUI";
}

void* CListContainerElementUI::GetInterface(std::wstring_view name) {
    // Convert to CListItemBase before the pointer becomes void: with several base classes that
    // part can lie at another address than the object, and AsListItem casts back without
    // adjusting.
    if (EqualsNoCase(name, L"ListItem")) return static_cast<CListItemBase*>(this);
    if (EqualsNoCase(name, L"ListContainerElement")) return this;
    return CContainerUI::GetInterface(name);
}

void CListContainerElementUI::DoEvent(UIEvent& event) {
    if (event.type == UIEventType::ScrollWheel || event.type == UIEventType::ContextMenu) {
        CContainerUI::DoEvent(event);
        return;
    }
    if (!HandleItemEvent(*this, event)) CContainerUI::DoEvent(event);
}

void CListContainerElementUI::DoPaint(HDC hdc, const RECT& rcPaint) {
    RECT visible;
    if (!IntersectRect(&visible, &rcPaint, &m_rcItem)) return;
    // Painted before the base class so that the row's children end up on top of the background.
    PaintItemBackground(hdc, m_rcItem, visible);
    CContainerUI::DoPaint(hdc, rcPaint);
}

CListLabelElementUI::CListLabelElementUI() {
    m_textStyle = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
}

std::wstring_view CListLabelElementUI::GetClass() const {
    return L"ListLabelElementUI";
}

void* CListLabelElementUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"ListItem")) return static_cast<CListItemBase*>(this);
    if (EqualsNoCase(name, L"ListLabelElement")) return this;
    return CLabelUI::GetInterface(name);
}

void CListLabelElementUI::DoEvent(UIEvent& event) {
    if (event.type == UIEventType::ScrollWheel || event.type == UIEventType::ContextMenu) {
        CLabelUI::DoEvent(event);
        return;
    }
    if (!HandleItemEvent(*this, event)) CLabelUI::DoEvent(event);
}

SIZE CListLabelElementUI::EstimateSize(SIZE available) {
    SIZE size = CLabelUI::EstimateSize(available);
    // A label with no height of its own would otherwise give a row of zero height.
    if (size.cy == 0) size.cy = 22;
    return size;
}

void CListLabelElementUI::PaintBkColor(HDC hdc) {
    CLabelUI::PaintBkColor(hdc);
    // The state colour goes over the label's own background, so a list colour that is set covers
    // it.
    PaintItemBackground(hdc, m_rcItem, m_rcItem);
}

// Inside a list, the colour, padding and alignment come from the shared style. The label's own
// text style counts only when there is no owner.
void CListLabelElementUI::PaintText(HDC hdc, const RECT&) {
    if (m_text.empty()) return;
    if (!m_owner) {
        DrawTextIn(hdc, m_rcItem, CurrentTextColor());
        return;
    }
    const ListItemStyle& style = m_owner->GetItemStyle();
    uint32_t color = style.textColor;
    if (!IsEnabled())
        color = style.disabledTextColor;
    else if (IsSelected() && style.selectedTextColor)
        color = style.selectedTextColor;
    else if (m_hotItem && style.hotTextColor)
        color = style.hotTextColor;
    const RECT area{m_rcItem.left + style.textPadding.left, m_rcItem.top + style.textPadding.top,
                    m_rcItem.right - style.textPadding.right, m_rcItem.bottom - style.textPadding.bottom};
    // A font set on the row itself wins; a negative number means none was set.
    const int font = m_font >= 0 ? m_font : style.font;
    kit::DrawPlainText(hdc, m_manager, area, m_text, font, color, style.textStyle);
}

// ---- header ----

CListHeaderItemUI::CListHeaderItemUI() {
    m_textStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
}

std::wstring_view CListHeaderItemUI::GetClass() const {
    return L"ListHeaderItemUI";
}

void* CListHeaderItemUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"ListHeaderItem")) return this;
    return CLabelUI::GetInterface(name);
}

CListHeaderUI::CListHeaderUI() {
    m_fixed.cy = 24;
}

std::wstring_view CListHeaderUI::GetClass() const {
    return L"ListHeaderUI";
}

void* CListHeaderUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"ListHeader")) return this;
    return CHorizontalLayoutUI::GetInterface(name);
}

// ---- list ----

CListUI::CListUI() {
    m_contextMenu = true;
}

CListUI::~CListUI() {
    // The header is not among the row items, so the list has to delete it itself.
    delete m_header;
}

std::wstring_view CListUI::GetClass() const {
    return L"ListUI";
}

void* CListUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"List")) return this;
    if (EqualsNoCase(name, L"IListOwner")) return static_cast<IListOwnerUI*>(this);
    return CVerticalLayoutUI::GetInterface(name);
}

// Rows pass their stored index back to SelectItem, so it must match their place in m_items after
// each change. Controls that are not list items still take up an index.
void CListUI::Reindex() {
    for (int i = 0; i < GetCount(); ++i) {
        if (CListItemBase* item = AsListItem(m_items[i])) {
            item->SetOwner(this);
            item->SetIndex(i);
        }
    }
}

bool CListUI::Add(CControlUI* control) {
    return AddAt(control, GetCount());
}

bool CListUI::AddAt(CControlUI* control, int index) {
    if (auto* header =
            control ? static_cast<CListHeaderUI*>(control->GetInterface(L"ListHeader")) : nullptr) {
        // A header becomes the list's property and replaces the previous one. It is not a row, so
        // the index is ignored and neither the count nor the selection changes.
        delete m_header;
        m_header = header;
        m_header->SetManager(m_manager, this);
        NeedUpdate();
        return true;
    }
    if (!CVerticalLayoutUI::AddAt(control, index)) return false;
    // Keeps the same row selected when one is inserted at or above it: with row 2 selected, an
    // insertion at 1 makes it row 3.
    if (m_curSel >= 0 && index <= m_curSel) ++m_curSel;
    Reindex();
    return true;
}

bool CListUI::Remove(CControlUI* control) {
    const int index = GetItemIndex(control);
    return index >= 0 && RemoveAt(index);
}

bool CListUI::RemoveAt(int index) {
    if (!CVerticalLayoutUI::RemoveAt(index)) return false;
    // Removing the selected row leaves nothing selected, and no "itemselect" is sent. Removing a
    // row above moves the selection up: 3 becomes 2.
    if (index == m_curSel)
        m_curSel = -1;
    else if (index < m_curSel)
        --m_curSel;
    Reindex();
    return true;
}

void CListUI::RemoveAll() {
    m_curSel = -1;
    CVerticalLayoutUI::RemoveAll();
}

// An index of -1 clears the selection without raising an event. Choosing the current row again
// succeeds but does nothing more, so it sends no second notification.
bool CListUI::SelectItem(int index, bool bTakeFocus, bool bTriggerEvent) {
    if (index < -1 || index >= GetCount()) return false;
    if (index == m_curSel) return true;
    const int old = m_curSel;
    m_curSel = index;
    if (CControlUI* previous = GetItemAt(old)) previous->Invalidate();
    if (CControlUI* row = GetItemAt(index)) {
        row->Invalidate();
        if (bTakeFocus) row->SetFocus();
        EnsureVisible(index);
    }
    if (index >= 0 && m_manager) m_manager->RaiseAccessibleEvent(EVENT_OBJECT_SELECTION, GetItemAt(index));
    // Sent last, so a handler sees the new selection in place. Going from row 2 to row 5 sends 5
    // in wParam and 2 in lParam; lParam is -1 if nothing was selected.
    if (index >= 0 && bTriggerEvent && m_manager)
        m_manager->SendNotify(this, L"itemselect", static_cast<WPARAM>(index), static_cast<LPARAM>(old));
    return true;
}

// The sender is the row here, while "itemselect" comes from the list.
void CListUI::ItemClicked(CControlUI* row) {
    if (m_manager) m_manager->SendNotify(row, L"itemclick");
}

void CListUI::EnsureVisible(int index) {
    CControlUI* row = GetItemAt(index);
    if (!row || !m_vscroll || !m_vscroll->IsVisible()) return;
    RECT inner = InnerRect();
    // Outside SetPos and DoPaint the inset does not include the header, so its height is added
    // here; otherwise a row hidden behind the header would count as visible.
    inner.top += HeaderHeight();
    const RECT& pos = row->GetPos();
    // Scrolls by just the part that is cut off: a row top at 100 with the visible area starting at
    // 124 moves the position back by 24.
    if (pos.top < inner.top)
        SetScrollPos(GetScrollPos() - (inner.top - pos.top));
    else if (pos.bottom > inner.bottom)
        SetScrollPos(GetScrollPos() + (pos.bottom - inner.bottom));
}

// A result above 0 also guarantees that m_header is not null, which the callers rely on.
int CListUI::HeaderHeight() const {
    if (!m_header || !m_headerVisible || !m_header->IsVisible()) return 0;
    return m_header->GetFixedHeight();
}

void CListUI::SetManager(CPaintManagerUI* manager, CControlUI* parent) {
    CVerticalLayoutUI::SetManager(manager, parent);
    // The base class does not know the header, so one added before the list had a manager gets it
    // here.
    if (m_header) m_header->SetManager(manager, this);
}

void CListUI::SetPos(const RECT& rc) {
    // The header takes the top of the list; rows are laid out below it.
    const int headerHeight = HeaderHeight();
    const RECT userInset = m_inset;
    // The inset is raised only during the base layout and then restored, or the header height
    // would add up on each call. With an inset of 4 and a header of 24, rows start at 28 and the
    // header fills 4 to 28.
    m_inset.top += headerHeight;
    CVerticalLayoutUI::SetPos(rc);
    m_inset = userInset;
    if (headerHeight > 0) {
        m_header->SetPos(RECT{rc.left + m_inset.left, rc.top + m_inset.top, rc.right - m_inset.right,
                              rc.top + m_inset.top + headerHeight});
    }
}

bool CListUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
    if (m_style.SetAttribute(name, value)) {
        Invalidate();
        return true;
    }
    if (EqualsNoCase(name, L"header")) {
        m_headerVisible = !EqualsNoCase(value, L"hidden") && !EqualsNoCase(value, L"false");
        NeedUpdate();
        return true;
    }
    return CVerticalLayoutUI::SetAttribute(name, value);
}

CControlUI* CListUI::FindByName(std::wstring_view name) {
    if (CControlUI* found = CVerticalLayoutUI::FindByName(name)) return found;
    return m_header ? m_header->FindByName(name) : nullptr;
}

CControlUI* CListUI::FindAt(POINT pt) {
    if (!m_visible || !PtInRect(&m_rcItem, pt)) return nullptr;
    // The header is asked first, because scrolled rows can have positions underneath it.
    if (HeaderHeight() > 0) {
        if (CControlUI* found = m_header->FindAt(pt)) return found;
    }
    return CVerticalLayoutUI::FindAt(pt);
}

bool CListUI::VisitTree(const std::function<bool(CControlUI*)>& visit) {
    // A false result ends the walk, so the header is then not visited.
    if (!CVerticalLayoutUI::VisitTree(visit)) return false;
    return !m_header || m_header->VisitTree(visit);
}

void CListUI::DoPaint(HDC hdc, const RECT& rcPaint) {
    // The rows are clipped below the header while the list scrolls.
    const int headerHeight = HeaderHeight();
    const RECT userInset = m_inset;
    m_inset.top += headerHeight;
    CVerticalLayoutUI::DoPaint(hdc, rcPaint);
    m_inset = userInset;
    if (headerHeight > 0) m_header->DoPaint(hdc, rcPaint);
}

void CListUI::DoEvent(UIEvent& event) {
    CVerticalLayoutUI::DoEvent(event);
}

bool CListUI::DoKeyDown(WPARAM key) {
    const int count = GetCount();
    if (count == 0) return false;
    // About the rows one page of the list shows.
    const CControlUI* first = GetItemAt(0);
    const int rowHeight = first ? std::max(1L, first->GetPos().bottom - first->GetPos().top) : 1;
    // One row less than fits, so a page step keeps a row in common: a height of 200 with rows of
    // 20 gives 9. At least 1, so the keys still move in a very low list.
    const int page = std::max(1, static_cast<int>(m_rcItem.bottom - m_rcItem.top) / rowHeight - 1);
    int target = m_curSel;
    switch (key) {
        case VK_UP:
            target = m_curSel < 0 ? 0 : m_curSel - 1;
            break;
        case VK_DOWN:
            target = m_curSel + 1;
            break;
        case VK_PRIOR:
            target = m_curSel - page;
            break;
        case VK_NEXT:
            target = m_curSel + page;
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = count - 1;
            break;
        default:
            return false;
    }
    // Steps past either end stop at the first or last row: page 9 up from row 3 gives -6, which
    // becomes 0. With no selection, Down goes from -1 to 0.
    SelectItem(std::clamp(target, 0, count - 1));
    return true;
}
