#include "ui/popups/write_progress_wnd.h"

#include <algorithm>

#include "corvane_kit/control.h"
#include "storage/program_state.h"
#include "ui/texts/keyboard_write_texts.h"

namespace corvane {
namespace {

constexpr int kTitleFont = 0;
// The bar's room inside the track's border (layout 166).
constexpr int kTrackInnerWidth = 390;
constexpr int kBarHeight = 18;

}  // namespace

CWriteProgressWnd::CWriteProgressWnd(uint32_t kind)
    : CPopupWndBase(kind, FactsOf(PopupKind::KeyboardWrite).layout) {}

void CWriteProgressWnd::ShowLabels() {
    UseLayoutFontAsDefault(kTitleFont);
    if (CControlUI* title = FindControl(L"writeprogress_title_label"))
        title->SetText(WriteTextOf(static_cast<WriteText>(Kind()), LanguageIndex()));
    ShowProgress(0, 0);
}

void CWriteProgressWnd::ShowProgress(uint32_t done, uint32_t total) {
    filled_ = total == 0
                  ? 0
                  : static_cast<int>(static_cast<uint64_t>(std::min(done, total)) * kTrackInnerWidth / total);
    if (CControlUI* bar = FindControl(L"writeprogress_bar")) {
        bar->SetVisible(filled_ > 0);
        bar->SetAttribute(L"pos", (L"1,1," + std::to_wstring(1 + std::max(filled_, 1)) + L"," +
                                   std::to_wstring(1 + kBarHeight))
                                      .c_str());
    }
    if (CControlUI* time = FindControl(L"writeprogress_time_label")) {
        const uint32_t left = total > done ? (total - done + 999) / 1000 : 0;
        time->SetText(total == 0
                          ? std::wstring()
                          : WriteTextOf(WriteText::kSecondsLeft, LanguageIndex(), std::to_wstring(left)));
    }
}

}  // namespace corvane
