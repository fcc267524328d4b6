// The play-option popup: which macro of the current profile a key (key mode)
// or a parts slot (parts mode) plays, how (once, N times, while held, on and
// off) and how often. It changes nothing itself: the choice goes into the
// popup result buffer (macro index, play mode, repeat count, one byte per
// slot) and the answer ("km_macrokey", "parts_macrokey" or their "_cancel"
// twins) is posted to the control it was opened from.
#pragma once

#include "model/host_services.h"
#include "ui/popups/popup_message_wnd.h"

namespace corvane {

class CMacroPlayOptionWnd final : public CPopupWndBase {
  public:
    enum PlayOptionMode : uint32_t {
        kKeyMode = 0,
        kPartsMode = 1,
    };
    // notices tells that OK has no macro to call; without it OK then only closes.
    explicit CMacroPlayOptionWnd(uint32_t mode, HostServices* notices = nullptr);

    void Notify(TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // A repeat count as typed: the whole text a number from 1 to 99; 0 otherwise.
    static int ValidRepeatCount(const std::wstring& text);

  protected:
    const wchar_t* GetWindowClassName() const override { return L"MacroPlayOptionWnd"; }

  private:
    void ShowLabels() override;
    void FillMacroCombo();
    void FillPlayModeCombo();
    void PlayModeChosen();
    void AnswerOk();
    void AnswerCancel();
    // The repeat count notice over the popup, once.
    void OpenRepeatNotice();
    bool OverACombo(LPARAM lParam) const;

    HostServices* notices_;
    int repeatCount_ = 1;
    bool noticeOpen_ = false;
};

// Opens the play-option popup in mode anchored to anchor; its window, or
// null when it could not be opened. The caller checks and marks its bit.
HWND OpenPlayOptionPopup(uint32_t mode, CControlUI* anchor, POINT screenPoint, HostServices& notices);

}  // namespace corvane
