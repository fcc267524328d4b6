#include "ui/popups/popup_message_wnd.h"

#include <string_view>

#include "corvane_kit/control.h"
#include "corvane_kit/control_kind.h"
#include "ui/popups/skinned_window.h"
#include "storage/program_state.h"
#include "ui/shape/window_region.h"
#include "ui/texts/accessible_names.h"

namespace corvane {
namespace {

constexpr UINT kMessageBoxLayout = 164;
constexpr int kCaptionHeight = 30;
constexpr int kCorner = 3;

uint8_t g_popupOpen = 0;

const PopupFacts* FindKind(uint32_t kind) {
    return FindPopupOfClass(PopupClass::Confirmation, kind);
}

bool IsKey(UINT uMsg, WPARAM wParam, UINT key) {
    return uMsg == WM_KEYDOWN && wParam == key;
}

}  // namespace

uint8_t PopupOpenFlag() {
    return g_popupOpen;
}
void SetPopupOpenFlag(uint8_t value) {
    g_popupOpen = value;
}

bool CPopupWndBase::Open(CControlUI* anchor, int screenX, int screenY) {
    if (anchor == nullptr || anchor->GetManager() == nullptr) return false;
    anchor_ = anchor;
    requested_ = POINT{screenX, screenY};
    HWND owner = anchor->GetManager()->GetPaintWindow();
    if (Create(owner, L"", WS_POPUP, WS_EX_TOOLWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
               CW_USEDEFAULT) == nullptr) {
        return false;
    }
    HWND topLevel = owner;
    while (GetParent(topLevel) != nullptr) topLevel = GetParent(topLevel);
    ShowWindow(true, true);
    CenterWindow();
    // The main window keeps its active look while the popup has the focus.
    ::SendMessageW(topLevel, WM_NCACTIVATE, TRUE, 0);
    ShowLabels();
    AnnounceQuestion();
    return true;
}

void CPopupWndBase::AnnounceQuestion() {
    if (manager_ == nullptr) return;
    // The popup is called by what it shows besides its buttons and fields:
    // its title and question.
    std::wstring question;
    for (CControlUI* control : manager_->GetAccessibleControls()) {
        if (control->IsTabStop()) continue;
        const std::wstring words = manager_->AccessibleNameOf(*control);
        if (!words.empty()) question += (question.empty() ? L"" : L" ") + words;
    }
    manager_->SetAccessibleWindowName(question);
    SetWindowTextW(m_hWnd, question.c_str());
    NotifyWinEvent(EVENT_SYSTEM_ALERT, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

bool CPopupWndBase::FocusIsOnButton() const {
    return manager_ != nullptr && kit::ControlAs<CButtonUI>(manager_->GetFocus()) != nullptr;
}

CControlUI* CPopupWndBase::FindControl(const wchar_t* name) const {
    return manager_ != nullptr ? manager_->FindControl(name) : nullptr;
}

void CPopupWndBase::OnCreate() {
    MakeFrameless(m_hWnd);
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    SetWindowPos(m_hWnd, nullptr, client.left, client.top, client.right - client.left,
                 client.bottom - client.top, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
    manager_ = new CPaintManagerUI;
    AttachSkinnedLayout(*manager_, m_hWnd, layoutId_, *this, this, kCorner);
    manager_->SetAccessibleNamer([](const CControlUI& control) {
        return AccessibleNameOfControl(control.GetName(), LanguageIndex());
    });
}

LRESULT CPopupWndBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_SIZE:
            if (manager_ != nullptr)
                RoundWindowCorners(m_hWnd, manager_->ToClient(manager_->GetRoundCorner()));
            break;
        case WM_NCCALCSIZE:
        case WM_NCPAINT:
            return 0;
        case WM_NCHITTEST:
            return CaptionHitTest(lParam);
        case WM_NCACTIVATE:
            if (!IsIconic(m_hWnd)) return wParam == 0 ? 1 : 0;
            break;
        default:
            break;
    }
    LRESULT result = 0;
    if (manager_ != nullptr && manager_->MessageHandler(uMsg, wParam, lParam, result)) return result;
    return DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CPopupWndBase::CaptionHitTest(LPARAM lParam) {
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(m_hWnd, &pt);
    if (manager_ == nullptr) return HTCLIENT;
    pt = manager_->ToLayout(pt);
    if (pt.y < 0 || pt.y >= kCaptionHeight) return HTCLIENT;
    CControlUI* control = manager_->FindControl(pt);
    if (control != nullptr && control->GetClass() == std::wstring_view(L"ButtonUI")) return HTCLIENT;
    return HTCAPTION;
}

void CPopupWndBase::Answer(const wchar_t* result) {
    // One answer per popup, also when a key repeats before the close arrives.
    if (answered_) return;
    answered_ = true;
    // The close request is queued first, so the answer arrives once the popup is gone.
    Close();
    if (anchor_ != nullptr && anchor_->GetManager() != nullptr) {
        anchor_->GetManager()->SendNotify(anchor_, result, 0, 0, true);
    }
}

void CPopupWndBase::UseLayoutFontAsDefault(int id) {
    if (manager_ == nullptr) return;
    if (const TFontInfo* font = manager_->GetFontInfo(id))
        manager_->SetDefaultFont(font->name, font->size, font->bold, font->underline, font->italic);
}

void CPopupWndBase::OnFinalMessage(HWND) {
    // The filter is this object, so it is taken out before the manager goes. Nothing may touch a
    // member after delete this.
    if (manager_ != nullptr) {
        manager_->RemovePreMessageFilter(this);
        delete manager_;
        manager_ = nullptr;
    }
    delete this;
}

CPopupMessageWnd::CPopupMessageWnd(uint32_t kind)
    // Every confirmation shows the same layout; its kind picks the label.
    : CPopupWndBase(kind, FactsOf(PopupKind::ExitProgram).layout) {}

const wchar_t* CPopupMessageWnd::OkResult(uint32_t kind) {
    const PopupFacts* facts = FindKind(kind);
    return facts != nullptr ? facts->answers[0] : nullptr;
}

const wchar_t* CPopupMessageWnd::CancelResult(uint32_t kind) {
    const PopupFacts* facts = FindKind(kind);
    return facts != nullptr ? facts->cancels[0] : nullptr;
}

void CPopupMessageWnd::ShowLabels() {
    // Rows are matched by address, as FindKind points into the same table. Kind 4 shows
    // applynewsettinglabel and hides the other three labels; an unknown kind hides all four.
    const PopupFacts* own = FindKind(Kind());
    for (const PopupFacts& facts : AllPopupKinds()) {
        if (facts.popupClass != PopupClass::Confirmation) continue;
        if (CControlUI* label = FindControl(facts.label)) label->SetVisible(&facts == own);
    }
    SetPopupOpenFlag(1);
}

void CPopupMessageWnd::AnswerOk() {
    // The flag goes down before the answer is queued, so it does not wait for the window's end.
    SetPopupOpenFlag(0);
    if (const wchar_t* result = OkResult(Kind())) {
        Answer(result);
    } else {
        Close();
    }
}

void CPopupMessageWnd::AnswerCancel() {
    SetPopupOpenFlag(0);
    if (const wchar_t* result = CancelResult(Kind())) {
        Answer(result);
    } else {
        Close();
    }
}

void CPopupMessageWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != L"click" || msg.pSender == nullptr) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"popup_message_ok_btn") {
        AnswerOk();
    } else if (name == L"popup_message_cancel_btn" || name == L"popup_message_close_btn") {
        AnswerCancel();
    }
}

LRESULT CPopupMessageWnd::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool&) {
    // The key goes on to the controls as well; Enter on a focused button is that button's.
    if (IsKey(uMsg, wParam, VK_RETURN) && !FocusIsOnButton()) AnswerOk();
    if (IsKey(uMsg, wParam, VK_ESCAPE)) AnswerCancel();
    return 0;
}

CMessageBoxWnd::CMessageBoxWnd(uint32_t kind) : CPopupWndBase(kind, kMessageBoxLayout) {}

void CMessageBoxWnd::ShowLabels() {
    if (CControlUI* label = FindControl(L"msgbox_macrorepeat1_99_label")) label->SetVisible(true);
}

void CMessageBoxWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != L"click" || msg.pSender == nullptr) return;
    const std::wstring& name = msg.pSender->GetName();
    // Both buttons give the same result: the notice has nothing to refuse.
    if (name == L"msgbox_ok_btn" || name == L"msgbox_close_btn") Answer(L"msgbox_ok_btn");
}

LRESULT CMessageBoxWnd::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool&) {
    if (IsKey(uMsg, wParam, VK_RETURN)) Answer(L"msgbox_ok_btn");
    return 0;
}

}  // namespace corvane
