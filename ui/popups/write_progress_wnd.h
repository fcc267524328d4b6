// The progress of a write to the keyboard that lasts: what runs, a bar and
// the seconds left, in the user's language. It has no answer: the program
// opens it when a write runs longer than half a second, moves its bar and
// closes it when the write ends. While it is open the window's controls wait.
#pragma once

#include <cstdint>

#include "ui/popups/popup_message_wnd.h"

namespace corvane {

class CWriteProgressWnd final : public CPopupWndBase {
  public:
    // kind: the WriteText of its title (a write or a read-back).
    explicit CWriteProgressWnd(uint32_t kind);

    // done of total milliseconds of the keyboard's wait; total 0 while the
    // wait is not known yet (the bar stays empty and no time is shown).
    void ShowProgress(uint32_t done, uint32_t total);
    // The bar's filled width in pixels, of the track's inner width.
    int FilledWidth() const { return filled_; }

    void Notify(TNotifyUI&) override {}
    LRESULT MessageHandler(UINT, WPARAM, LPARAM, bool&) override { return 0; }

  private:
    void ShowLabels() override;
    int filled_ = 0;
};

}  // namespace corvane
