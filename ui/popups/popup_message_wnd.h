// The skinned question and notice popups. CPopupMessageWnd asks to confirm
// an action (exit, save profile, reset profile) or tells that no keyboard
// is detected; CMessageBoxWnd tells that a repeat count must lie between 1
// and 99. Neither acts on the answer: each posts it as a notification to
// the control it was opened from (its anchor) and closes. Both are made
// with new and free themselves when their window is gone.
#pragma once

#include <cstdint>

#include "corvane_kit/notify.h"
#include "corvane_kit/paint_manager.h"
#include "corvane_kit/window.h"
#include "ui/popups/popup_kinds.h"

class CControlUI;

namespace corvane {

// 1 while a confirmation popup is shown.
uint8_t PopupOpenFlag();
void SetPopupOpenFlag(uint8_t value);

// What the two popups share: window, paint manager, layout, anchor, answers.
class CPopupWndBase : public CWindowWnd, public INotifyUI, public IMessageFilterUI {
  public:
    // Shows the popup centred over the anchor's window; false when there is no
    // anchor or no window could be made (the object is then not shown and
    // not freed by itself).
    bool Open(CControlUI* anchor, int screenX, int screenY);

    uint32_t Kind() const { return kind_; }
    // True when the keyboard's focus is on one of the popup's buttons (Enter is then its).
    bool FocusIsOnButton() const;
    // A control of the popup's layout by name; null when missing.
    CControlUI* FindControl(const wchar_t* name) const;

    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  protected:
    CPopupWndBase(uint32_t kind, UINT layoutId) : kind_(kind), layoutId_(layoutId) {}
    ~CPopupWndBase() override = default;

    const wchar_t* GetWindowClassName() const override { return kPopupWindowClass; }
    void OnFinalMessage(HWND hwnd) override;

    // Shows the labels of this popup once the layout is attached.
    virtual void ShowLabels() = 0;
    // Posts result to the anchor (when there is one) and closes the popup.
    void Answer(const wchar_t* result);
    CControlUI* Anchor() const { return anchor_; }
    // The font of the popup's layout with this id becomes its default font.
    void UseLayoutFontAsDefault(int id);

    CPaintManagerUI* manager_ = nullptr;

  private:
    bool answered_ = false;
    void OnCreate();
    // Names the popup by its question and tells screen readers it opened.
    void AnnounceQuestion();
    LRESULT CaptionHitTest(LPARAM lParam);

    uint32_t kind_;
    UINT layoutId_;
    CControlUI* anchor_ = nullptr;
    POINT requested_{};
};

class CPopupMessageWnd final : public CPopupWndBase {
  public:
    enum ConfirmationKind : uint32_t {
        kExitProgram = 2,
        kKeyboardNotDetected = 3,
        kSaveProfile = 4,
        kResetProfile = 5,
    };
    explicit CPopupMessageWnd(uint32_t kind);

    void Notify(TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // The result names of a kind ("exit_program", "exit_program_cancel", ...); null for unknown kinds.
    static const wchar_t* OkResult(uint32_t kind);
    static const wchar_t* CancelResult(uint32_t kind);

  private:
    void ShowLabels() override;
    void AnswerOk();
    void AnswerCancel();
};

class CMessageBoxWnd final : public CPopupWndBase {
  public:
    // The repeat-count notice is the only kind.
    explicit CMessageBoxWnd(uint32_t kind = 1);

    void Notify(TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

  private:
    void ShowLabels() override;
};

// Makes a popup of type Popup and kind, and opens it; the popup frees
// itself when closed. Null when it could not be opened.
template <typename Popup>
Popup* OpenPopup(uint32_t kind, CControlUI* anchor, POINT screenPoint) {
    auto* popup = new Popup(kind);
    if (popup->Open(anchor, screenPoint.x, screenPoint.y)) return popup;
    delete popup;
    return nullptr;
}

}  // namespace corvane
