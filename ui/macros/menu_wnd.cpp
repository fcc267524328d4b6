#include "ui/macros/menu_wnd.h"

#include <algorithm>
#include <string>

#include "corvane_kit/control.h"
#include "corvane_kit/control_kind.h"
#include "corvane_kit/label.h"
#include "corvane_kit/list.h"
#include "ui/macros/menu_placement.h"
#include "ui/popups/skinned_window.h"
#include "ui/shape/window_region.h"
#include "ui/texts/language_texts.h"
#include "ui/texts/macro_warning_texts.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

constexpr UINT kMenuLayout = 163;
constexpr int kCorner = 3;
// The items in the order of their texts.
constexpr const wchar_t* kItems[] = {L"menu_InsertDefalutDelay", L"menu_Edit", L"menu_Delete",
                                     L"menu_TypeText"};
// The first three items' texts are the language table's; the last is the editor's own.
constexpr std::size_t kTableItems = 3;
constexpr const wchar_t* kDeleteItem = L"menu_Delete";
// Room around an item's text: the list's inset on both sides, the item's
// own inset before the text and a little after it.
constexpr int kItemTextMargin = 8 + 40 + 8 + 8;

bool IsItem(const std::wstring& name) {
    for (const wchar_t* item : kItems) {
        if (name == item) return true;
    }
    return false;
}

bool HasSelectedRow(CControlUI* anchor) {
    const CListUI* list = kit::ControlAs<CListUI>(anchor);
    return list != nullptr && list->GetCurSel() >= 0;
}

}  // namespace

CMenuWnd* CMenuWnd::Open(HWND owner, CControlUI* anchor, POINT screenPoint, uint8_t language) {
    if (anchor == nullptr) return nullptr;
    auto* menu = new CMenuWnd(anchor, language);
    if (menu->Create(owner, L"", WS_POPUP, WS_EX_TOOLWINDOW, screenPoint.x, screenPoint.y) == nullptr) {
        delete menu;
        return nullptr;
    }
    // Placement reads the window's actual size, so it follows Create; doing it before ShowWindow
    // keeps the menu from appearing first at the unadjusted point.
    menu->PlaceAt(screenPoint);
    menu->ShowWindow(true, true);
    HWND topLevel = owner;
    while (topLevel != nullptr && GetParent(topLevel) != nullptr) topLevel = GetParent(topLevel);
    // The window the menu belongs to keeps its active look.
    if (topLevel != nullptr) ::SendMessageW(topLevel, WM_NCACTIVATE, TRUE, 0);
    return menu;
}

void CMenuWnd::PlaceAt(POINT pointer) {
    RECT window = {};
    GetWindowRect(m_hWnd, &window);
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    // The monitor is chosen by the rectangle the menu would cover, not by the pointer alone, so
    // near a border between monitors the one holding most of the menu wins.
    const RECT wanted = {pointer.x, pointer.y, pointer.x + size.cx, pointer.y + size.cy};
    const POINT place = PlaceInWorkArea(pointer, size, WorkAreaFor(wanted));
    SetWindowPos(m_hWnd, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMenuWnd::OnCreate() {
    AttachSkinnedLayout(manager_, m_hWnd, kMenuLayout, *this, this, kCorner);
    if (CControlUI* remove = manager_.FindControl(kDeleteItem)) remove->SetEnabled(HasSelectedRow(anchor_));
    SetItems();
}

void CMenuWnd::SetItems() {
    int widest = 0;
    for (std::size_t i = 0; i < std::size(kItems); ++i) {
        auto* text = kit::ControlAs<CLabelUI>(manager_.FindControl(std::wstring(kItems[i]) + L"_label"));
        if (text == nullptr) continue;
        text->SetText(i < kTableItems ? std::wstring(LanguageText(kStepMenuTexts, language_, i))
                                      : MacroWarningText(MacroWarning::kTypeTextMenuItem, language_));
        widest = std::max(widest, TextWidth(text->GetText(), text->GetFont()));
    }
    // Longer texts (Japanese, Russian) widen the menu rather than run out of it.
    const SIZE size = manager_.GetInitSize();
    if (widest + kItemTextMargin > size.cx) manager_.SetInitSize(widest + kItemTextMargin, size.cy);
}

int CMenuWnd::TextWidth(const std::wstring& text, int font) {
    const win::WindowDc dc(m_hWnd);
    // The extent is measured with whatever font the device context holds, so the label's own font
    // has to be selected first.
    const win::SelectedObject selected(dc.get(), manager_.GetFont(font));
    SIZE extent = {};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

void CMenuWnd::Notify(TNotifyUI& msg) {
    if (msg.pSender == nullptr) return;
    if (msg.sType == L"itemclick" && IsItem(msg.pSender->GetName())) {
        // The anchor is named as sender and the item's name as the notification, so the list's
        // owner handles the choice like any other notification of the list. An anchor without a
        // manager drops the choice.
        if (anchor_->GetManager() != nullptr)
            anchor_->GetManager()->SendNotify(anchor_, msg.pSender->GetName(), 0, 0, true);
    } else if (msg.sType == L"itemselect") {
        // Set before Close, because closing takes the focus away and WM_KILLFOCUS would otherwise
        // post another WM_CLOSE.
        closing_ = true;
        Close();
    }
}

LRESULT CMenuWnd::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
    if (uMsg != WM_KEYDOWN) return 0;
    if (wParam == VK_ESCAPE) {
        bHandled = true;
        Close();
    } else if (wParam == VK_UP || wParam == VK_DOWN) {
        bHandled = true;
        MoveKeyboardItem(wParam == VK_DOWN);
    } else if (wParam == VK_RETURN || wParam == VK_SPACE) {
        bHandled = true;
        ChooseKeyboardItem();
    }
    return 0;
}

void CMenuWnd::MoveKeyboardItem(bool down) {
    // The arrows mark an item (as the pointer does), without choosing it.
    const int count = static_cast<int>(std::size(kItems));
    for (int step = 1; step <= count; ++step) {
        const int next = keyboardItem_ < 0 ? (down ? step - 1 : count - step)
                                           : (keyboardItem_ + (down ? step : count - step)) % count;
        CControlUI* item = manager_.FindControl(kItems[next]);
        if (item == nullptr || !item->IsEnabled()) continue;
        keyboardItem_ = next;
        manager_.ShowFocusMark(true);
        item->SetFocus();
        return;
    }
}

void CMenuWnd::ChooseKeyboardItem() {
    if (keyboardItem_ < 0) return;
    if (anchor_->GetManager() != nullptr)
        anchor_->GetManager()->SendNotify(anchor_, kItems[keyboardItem_], 0, 0, true);
    closing_ = true;
    Close();
}

LRESULT CMenuWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_KILLFOCUS:
            // Focus gone to another window: the menu is done.
            if (!closing_ && reinterpret_cast<HWND>(wParam) != m_hWnd) {
                closing_ = true;
                PostMessage(WM_CLOSE);
            }
            break;
        case WM_MOUSEWHEEL:
            return 0;
        case WM_SIZE:
            RoundWindowCorners(m_hWnd, manager_.ToClient(manager_.GetRoundCorner()));
            break;
        default:
            break;
    }
    LRESULT result = 0;
    if (manager_.MessageHandler(uMsg, wParam, lParam, result)) return result;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

void CMenuWnd::OnFinalMessage(HWND) {
    manager_.RemovePreMessageFilter(this);
    // Nothing may touch a member after this line; whoever still holds the pointer from Open holds
    // a dead one.
    delete this;
}

}  // namespace corvane
