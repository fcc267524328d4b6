#include "ui/playback/macro_playback.h"

#include <optional>

#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "storage/program_state.h"
#include "ui/macros/macro_page.h"
#include "ui/macros/step_rows.h"
#include "ui/frame/controls.h"

namespace corvane {
namespace {

// A replay's thread leaves its loop as soon as it is woken; the wait only
// bounds a thread the system keeps from running.
constexpr DWORD kJoinWaitMs = 2000;

}  // namespace

void MacroPlayback::AddRoutes(NotificationRoutes& routes) {
    routes.Add(L"click", L"mr_play_btn", [this](TNotifyUI&) {
        CComboUI* macros = FindAs<CComboUI>(frame_.Kit(), names::MacroName);
        if (macros == nullptr || frame_.Kit().FindControl(names::MacroSteps) == nullptr) return;
        if (macros->GetCount() > 0 && macros->GetCurSel() >= 0) Start();
    });
}

void MacroPlayback::Start() {
    End();
    page_.RemoveAllRows();
    const int macro = page_.CurrentMacro();
    if (macro < 0 || !wake_) return;
    ResetEvent(wake_.get());
    run_ = std::make_shared<ReplayRun>(frame_.Window(), ++lastNumber_,
                                       frame_.State().Data().workingMacroSet[macro], wake_.get(), *wait_);
    if (!run_->Start()) run_.reset();
}

bool MacroPlayback::End() {
    if (!run_) return false;
    run_->End(kJoinWaitMs);
    run_.reset();
    return true;
}

void MacroPlayback::OnRow(WPARAM number, LPARAM step) {
    if (!run_ || number != run_->Number() || step < 0 || step >= kMacroStepCapacity) return;
    const std::optional<StepRow> row =
        RowOfStep(run_->Macro().steps[step], frame_.State().Data().keyTable, LanguageIndex());
    if (row) page_.AddRow(row->kind, row->label);
}

void MacroPlayback::OnEnded(WPARAM number) {
    // Every row the thread posted has arrived before its end.
    if (run_ && number == run_->Number()) {
        run_->End(kJoinWaitMs);
        run_.reset();
    }
}

}  // namespace corvane
