// The question before the program closes while profiles have changes that
// are not on the keyboard: Save, Discard or Cancel, in the user's language.
// Like the confirmations it acts on nothing itself: it posts its answer to
// the control it was opened from and closes.
#pragma once

#include <cstdint>

#include "ui/popups/popup_message_wnd.h"

namespace corvane {

class CUnsavedQuestionWnd final : public CPopupWndBase {
  public:
    // kind: the mask of the profiles with changes (bit p for profile p + 1).
    explicit CUnsavedQuestionWnd(uint32_t profileMask);

    void Notify(TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

  private:
    void ShowLabels() override;
};

}  // namespace corvane
