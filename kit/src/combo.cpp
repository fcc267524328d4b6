#include "corvane_kit/combo.h"

#include <algorithm>

#include "corvane_kit/paint_manager.h"
#include "corvane_kit/scrollbar.h"
#include "corvane_kit/window.h"
#include "render.h"
#include "text_render.h"

using kit::EqualsNoCase;

// The drop-down list window of a combo: a borderless pop-up with its own paint
// manager showing one row per item. It closes itself when it loses the focus.
class CComboDropWnd : public CWindowWnd, public IListOwnerUI {
  public:
    explicit CComboDropWnd(CComboUI* owner) : m_owner(owner) {}

    // Needs a combo that is attached to a manager with a window. False means that no pop-up is
    // showing.
    bool Open() {
        CPaintManagerUI* ownerManager = m_owner->GetManager();
        HWND ownerWindow = ownerManager ? ownerManager->GetPaintWindow() : nullptr;
        if (!ownerWindow) return false;
        // Worked out before Create, since the window is made at its final place. WM_CREATE arrives
        // while Create is still running, so the rows exist before the window is shown.
        const RECT place = Placement(ownerWindow);
        if (!Create(ownerWindow, nullptr, WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                    place.left, place.top, place.right - place.left, place.bottom - place.top))
            return false;
        ::ShowWindow(m_hWnd, SW_SHOW);
        ::SetFocus(m_hWnd);
        return true;
    }

    // Forgets the combo (it is going away) and closes.
    void Detach() {
        // Cleared before DestroyWindow, which runs OnFinalMessage before it returns. That call
        // must not reach a combo in the middle of its destructor, and it deletes this object, so
        // nothing may follow it.
        m_owner = nullptr;
        if (m_hWnd) DestroyWindow(m_hWnd);
    }

    // After Detach there is no combo to ask, so this and GetCurSel answer with a style of their
    // own and with -1.
    const ListItemStyle& GetItemStyle() const override { return m_owner ? m_owner->GetItemStyle() : m_style; }
    int GetCurSel() const override { return m_owner ? m_owner->GetCurSel() : -1; }
    bool SelectItem(int index, bool, bool bTriggerEvent) override {
        // Copied to a local because the notification below can run code that ends this window;
        // nothing of this object is used after that call.
        CComboUI* owner = m_owner;
        // Close first: the selection's notification may do anything with the combo's window.
        Close();
        if (owner) owner->SelectItem(index, false, bTriggerEvent);
        return true;
    }
    // Row clicks are not passed on, so the combo's "itemclick" does not come from the rows of the
    // pop-up.
    void ItemClicked(CControlUI*) override {}

    CPaintManagerUI& Manager() { return m_manager; }

  protected:
    const wchar_t* GetWindowClassName() const override { return L"CorvaneKitComboDrop"; }

    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        switch (uMsg) {
            case WM_CREATE:
                BuildRows();
                return 0;
            case WM_KILLFOCUS:
                Close();
                break;
            case WM_ACTIVATE:
                if (LOWORD(wParam) == WA_INACTIVE) Close();
                break;
            case WM_KEYDOWN:
                if (wParam == VK_RETURN && m_keyRow >= 0) {
                    SelectItem(m_keyRow, false, true);
                    return 0;
                }
                if (wParam == VK_ESCAPE || wParam == VK_RETURN) {
                    Close();
                    return 0;
                }
                if (wParam == VK_UP || wParam == VK_DOWN) {
                    MarkRow(wParam == VK_DOWN ? 1 : -1);
                    return 0;
                }
                break;
            default:
                break;
        }
        LRESULT result = 0;
        if (m_manager.MessageHandler(uMsg, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }

    void OnFinalMessage(HWND) override {
        // The combo must forget this window before the delete, or its m_drop would point at freed
        // memory.
        if (m_owner) m_owner->DropClosed(this);
        delete this;
    }

  private:
    RECT Placement(HWND ownerWindow) const {
        // In the owner window's physical pixels; the list's own manager scales its rows alike.
        CPaintManagerUI& owner = *m_owner->GetManager();
        const RECT combo = owner.ToClient(m_owner->GetPos());
        const SIZE box = owner.ToClient(m_owner->GetDropBoxSize());
        const int width = box.cx > 0 ? box.cx : combo.right - combo.left;
        const int rowsHeight = owner.ToClient(SIZE{0, m_owner->GetCount() * m_owner->GetItemHeight() + 2}).cy;
        const int height = box.cy > 0 ? std::min<int>(rowsHeight, box.cy) : rowsHeight;
        POINT at{combo.left, combo.bottom};
        ClientToScreen(ownerWindow, &at);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
        RECT place{at.x, at.y, at.x + width, at.y + height};
        if (place.bottom > monitor.rcWork.bottom) {
            POINT top{combo.left, combo.top};
            ClientToScreen(ownerWindow, &top);
            place.top = std::max<LONG>(top.y - height, monitor.rcWork.top);
            place.bottom = place.top + height;
        }
        return place;
    }

    void BuildRows() {
        m_manager.Init(m_hWnd);
        // The pop-up has its own manager, so the fonts are copied for font numbers in the list
        // style to mean the same in both windows.
        if (CPaintManagerUI* ownerManager = m_owner->GetManager()) m_manager.CopyFontsFrom(*ownerManager);
        auto* root = new CVerticalLayoutUI;
        root->SetBkColor(m_owner->m_dropBkColor);
        root->SetBorderColor(m_owner->m_dropBorderColor);
        root->SetBorderSize(1);
        root->SetInset(RECT{1, 1, 1, 1});
        root->EnableScrollBar(true);
        // Rows are new controls and the items stay with the combo. The shared index i is what lets
        // a chosen row be turned back into an item.
        for (int i = 0; i < m_owner->GetCount(); ++i) {
            auto* row = new CListLabelElementUI;
            row->SetText(m_owner->GetItemAt(i)->GetText());
            row->SetFixedHeight(m_owner->GetItemHeight());
            row->SetEnabled(m_owner->GetItemAt(i)->IsEnabled());
            root->Add(row);
            row->SetOwner(this);
            row->SetIndex(i);
        }
        m_manager.AttachDialog(root);
        m_manager.UpdateLayout();
        // Row positions are known only after the layout above, so the scroll to the selected row
        // must come last. It relies on GetItemAt giving null for -1, when nothing is selected.
        if (CControlUI* selected = root->GetItemAt(m_owner->GetCurSel())) {
            const int rowTop = selected->GetPos().top - root->GetPos().top;
            root->SetScrollPos(rowTop);
        }
    }

    // The arrows mark a row (as the pointer does); Enter chooses the marked one.
    void MarkRow(int step) {
        auto* root = static_cast<CContainerUI*>(m_manager.GetRoot());
        if (!root || !m_owner || root->GetCount() == 0) return;
        const int from = m_keyRow >= 0 ? m_keyRow : m_owner->GetCurSel();
        for (int row = from + step; row >= 0 && row < root->GetCount(); row += step) {
            CControlUI* item = root->GetItemAt(row);
            if (!item->IsEnabled()) continue;
            m_keyRow = row;
            m_manager.ShowFocusMark(true);
            m_manager.SetFocus(item);
            const RECT& rc = item->GetPos();
            const RECT& box = root->GetPos();
            if (rc.top < box.top || rc.bottom > box.bottom)
                root->SetScrollPos(rc.top - box.top + root->GetScrollPos());
            return;
        }
    }

    CComboUI* m_owner;
    CPaintManagerUI m_manager;
    ListItemStyle m_style;
    int m_keyRow = -1;
};

CComboUI::CComboUI() = default;

CComboUI::~CComboUI() {
    if (m_drop) {
        CComboDropWnd* drop = m_drop;
        // The link is cleared on both sides before the window goes: here, and in Detach, which
        // also makes the window delete itself.
        m_drop = nullptr;
        drop->Detach();
    }
}

std::wstring_view CComboUI::GetClass() const {
    return L"ComboUI";
}

void* CComboUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"Combo")) return this;
    // Converted to the interface type before it becomes a void pointer, because with several base
    // classes the address can differ from that of the combo.
    if (EqualsNoCase(name, L"IListOwner")) return static_cast<IListOwnerUI*>(this);
    return CContainerUI::GetInterface(name);
}

// Must run after each change of the item order, since items carry their own index. Entries that
// are not list items are skipped but still use up a number.
void CComboUI::Reindex() {
    for (int i = 0; i < GetCount(); ++i) {
        if (auto* item = static_cast<CListItemBase*>(m_items[i]->GetInterface(L"ListItem"))) {
            item->SetOwner(this);
            item->SetIndex(i);
        }
    }
}

bool CComboUI::Add(CControlUI* control) {
    return AddAt(control, GetCount());
}

bool CComboUI::AddAt(CControlUI* control, int index) {
    if (!CContainerUI::AddAt(control, index)) return false;
    // Keeps the same item selected. With 2 selected, inserting at 1 or 2 makes it 3, and inserting
    // at 3 leaves it at 2. With no selection, -1 stays.
    if (m_curSel >= 0 && index <= m_curSel) ++m_curSel;
    Reindex();
    Invalidate();
    return true;
}

bool CComboUI::Remove(CControlUI* control) {
    const int index = GetItemIndex(control);
    return index >= 0 && RemoveAt(index);
}

bool CComboUI::RemoveAt(int index) {
    if (!CContainerUI::RemoveAt(index)) return false;
    // With 2 selected, removing 2 clears the selection and removing 0 makes it 1. No notification
    // is sent for either.
    if (index == m_curSel)
        m_curSel = -1;
    else if (index < m_curSel)
        --m_curSel;
    Reindex();
    Invalidate();
    return true;
}

void CComboUI::RemoveAll() {
    m_curSel = -1;
    CContainerUI::RemoveAll();
    Invalidate();
}

// Returns a reference into the selected item, or the combo's own text without a selection, so it
// must not be kept past a change of the items.
const std::wstring& CComboUI::GetText() const {
    if (CControlUI* item = GetItemAt(m_curSel)) return item->GetText();
    return m_text;
}

bool CComboUI::SelectItem(int index, bool, bool bTriggerEvent) {
    if (index < -1 || index >= GetCount()) return false;
    if (index == m_curSel) return true;
    const int old = m_curSel;
    m_curSel = index;
    Invalidate();
    if (m_manager) m_manager->RaiseAccessibleEvent(EVENT_OBJECT_VALUECHANGE, this);
    if (index >= 0 && bTriggerEvent && m_manager)
        m_manager->SendNotify(this, L"itemselect", static_cast<WPARAM>(index), static_cast<LPARAM>(old));
    return true;
}

void CComboUI::ItemClicked(CControlUI* row) {
    if (m_manager) m_manager->SendNotify(row, L"itemclick");
}

bool CComboUI::Activate() {
    // An open list, an empty combo or a missing manager all refuse, so there is at most one pop-up
    // for a combo.
    if (!CControlUI::Activate() || m_drop || GetCount() == 0 || !m_manager) return false;
    auto* drop = new CComboDropWnd(this);
    // Set before Open so that messages handled while the window is being created already find the
    // link in place.
    m_drop = drop;
    if (!drop->Open()) {
        m_drop = nullptr;
        delete drop;
        return false;
    }
    return true;
}

HWND CComboUI::GetDropWindow() const {
    return m_drop ? m_drop->GetHWND() : nullptr;
}

void CComboUI::CloseDropDown() {
    // Close just posts a request, so m_drop stays set until the window is really gone and
    // DropClosed clears it.
    if (m_drop) m_drop->Close();
}

// The comparison keeps a late call from one window from clearing the link to another. The repaint
// takes the pushed picture away.
void CComboUI::DropClosed(CComboDropWnd* drop) {
    if (m_drop == drop) m_drop = nullptr;
    Invalidate();
}

bool CComboUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
    // The list style is asked first, so a name it accepts never reaches the comparisons below.
    if (m_style.SetAttribute(name, value)) return true;
    if (EqualsNoCase(name, L"dropboxsize")) {
        const kit::IntSize size = kit::ParseSize(value);
        m_dropBoxSize = SIZE{size.cx, size.cy};
    } else if (EqualsNoCase(name, L"itemheight")) {
        // Never below 1: "0" gives 1, and text without a number gives 22.
        m_itemHeight = std::max(kit::ParseInt(value, 22), 1);
    } else if (EqualsNoCase(name, L"normalimage")) {
        m_normalImage.Set(value);
    } else if (EqualsNoCase(name, L"hotimage")) {
        m_hotImage.Set(value);
    } else if (EqualsNoCase(name, L"pushedimage")) {
        m_pushedImage.Set(value);
    } else if (EqualsNoCase(name, L"disabledimage")) {
        m_disabledImage.Set(value);
    } else if (EqualsNoCase(name, L"font")) {
        m_textFont = kit::ParseInt(value, -1);
    } else if (EqualsNoCase(name, L"textcolor")) {
        m_textColor = kit::ParseColor(value).value_or(0xFF000000);
    } else if (EqualsNoCase(name, L"disabledtextcolor")) {
        m_disabledTextColor = kit::ParseColor(value).value_or(0xFFA7A6AA);
    } else if (EqualsNoCase(name, L"textpadding")) {
        const kit::IntRect r = kit::ParseRect(value);
        m_textPadding = RECT{r.left, r.top, r.right, r.bottom};
    } else if (EqualsNoCase(name, L"dropbkcolor")) {
        m_dropBkColor = kit::ParseColor(value).value_or(0xFFFFFFFF);
    } else if (EqualsNoCase(name, L"dropbordercolor")) {
        m_dropBorderColor = kit::ParseColor(value).value_or(0xFF808080);
    } else {
        return CContainerUI::SetAttribute(name, value);
    }
    Invalidate();
    return true;
}

// Skips the container's version on purpose: items are shown in the pop-up and need no place inside
// the combo. FindAt does the same, so the mouse hits the combo and not an item.
void CComboUI::SetPos(const RECT& rc) {
    CControlUI::SetPos(rc);
}

CControlUI* CComboUI::FindAt(POINT pt) {
    return CControlUI::FindAt(pt);
}

// Padding shrinks each side by its own amount: a combo at 10,10,210,34 with padding 4,2,20,2 gives
// 14,12,190,32.
RECT CComboUI::TextArea() const {
    return RECT{m_rcItem.left + m_textPadding.left, m_rcItem.top + m_textPadding.top,
                m_rcItem.right - m_textPadding.right, m_rcItem.bottom - m_textPadding.bottom};
}

void CComboUI::DoPaint(HDC hdc, const RECT& rcPaint) {
    RECT visible;
    if (!IntersectRect(&visible, &rcPaint, &m_rcItem)) return;
    PaintBkColor(hdc);
    PaintBkImage(hdc, visible);
    const UIImage* chosen = &m_normalImage;
    if (!IsEnabled() && !m_disabledImage.IsEmpty())
        chosen = &m_disabledImage;
    else if (m_drop && !m_pushedImage.IsEmpty())
        chosen = &m_pushedImage;
    else if (m_hot && !m_hotImage.IsEmpty())
        chosen = &m_hotImage;
    if (!DrawImage(hdc, *chosen, visible) && chosen != &m_normalImage) DrawImage(hdc, m_normalImage, visible);
    const std::wstring& text = GetText();
    if (!text.empty()) {
        // A negative font number means none was set for the combo itself, so the list style's font
        // is used.
        const int font = m_textFont >= 0 ? m_textFont : m_style.font;
        kit::DrawPlainText(hdc, m_manager, TextArea(), text, font,
                           IsEnabled() ? m_textColor : m_disabledTextColor,
                           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    PaintBorder(hdc);
}

void CComboUI::DoEvent(UIEvent& event) {
    switch (event.type) {
        case UIEventType::ButtonDown:
        case UIEventType::DoubleClick:
            // The list opens on the press, not on the release as with a button, so the release and
            // mouse moves are swallowed below.
            if (IsEnabled()) Activate();
            return;
        case UIEventType::ButtonUp:
        case UIEventType::MouseMove:
            return;
        case UIEventType::MouseEnter:
            m_hot = true;
            Invalidate();
            return;
        case UIEventType::MouseLeave:
            m_hot = false;
            Invalidate();
            return;
        default:
            CContainerUI::DoEvent(event);
    }
}

bool CComboUI::DoKeyDown(WPARAM key) {
    const int count = GetCount();
    int target = -1;
    switch (key) {
        case VK_SPACE:
        case VK_RETURN:
        case VK_F4:
            Activate();
            return true;
        case VK_UP:
            target = std::max(GetCurSel() - 1, 0);
            break;
        case VK_DOWN:
            target = std::min(GetCurSel() + 1, count - 1);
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
    if (count > 0 && target != GetCurSel() && IsEnabled()) SelectItem(target);
    return true;
}
