// The host of the main window's screens: who answers what each screen
// raises, what the tray asks and what its menu commands, and the timers with
// the handler of each. The screens know nothing of one another; every line
// that joins two of them is here.
#include <cstdio>

#include "app/corvane_wnd.h"
#include "ui/frame/controls.h"
#include "ui/macros/macro_play_option_wnd.h"

namespace corvane {
namespace {

// Only the first four profile items of the tray menu name a profile the keyboard has.
constexpr int kTrayMenuProfileItems = 4;

}  // namespace

void CCorvaneSEWnd::WireScreens() {
    // A write or a switch that did not reach the keyboard: the link opens
    // again, or tells that the keyboard is gone.
    writes_.LinkFailed.Answer([this] { link_.OnCallFailed(); });
    keyPage_.LinkFailed.Answer([this] { link_.OnCallFailed(); });
    // A profile switch asked for while a write ran is made once it ended.
    writes_.WriteEnded.Answer([this] { keyPage_.OnKeyboardIdle(); });
    // The keyboard took an undo or an import: the window shows what it holds now.
    setupHistory_.SetupChanged.Answer([this] { link_.ReadBackOffThread(); });

    parts_.PartPointedAt.Answer(
        [this](const KeyInformation& information) { keyPage_.InformationPanel().Show(information); });
    supportPage_.LayoutChosen.Answer([this] { keyPage_.OnLayoutChanged(); });
    supportPage_.SetupActionChosen.Answer([this](SetupAction action) {
        switch (action) {
            case SetupAction::kUndoLastSave:
                setupHistory_.UndoLastSave();
                break;
            case SetupAction::kExportSetup:
                setupHistory_.ExportSetup();
                break;
            case SetupAction::kImportSetup:
                setupHistory_.ImportSetup();
                break;
        }
    });
    // The key-function panel's call-macro option opens the play-option popup.
    keyPage_.SetPlayOptionOpener([this](CControlUI* anchor, POINT screenPoint) {
        return OpenPlayOptionPopup(CMacroPlayOptionWnd::kKeyMode, anchor, screenPoint, Host());
    });

    // The tray's tooltip names the current profile; its menu ticks automatic switching.
    state_.ProfileChanged.Answer([this] { tray_.ShowCurrentProfile(); });
    tray_.SetAutomaticProfilesQuery([this] { return autoProfiles_.Rules().switching; });
    // What a read-back found while the window was hidden is told once it shows.
    state_.ShownAgain.Answer([this] { link_.OnWindowShown(); });

    AddTimers();
}

void CCorvaneSEWnd::AddTimers() {
    const TimerTable::Entry timers[] = {
        {.id = kTrayClickTimer, .name = L"tray click", .handler = [this] { tray_.OnClickTimer(); }},
        {.id = kRecordButtonTimer,
         .name = L"record button blink",
         .handler = [this] { recorder_.OnBlinkTimer(); }},
        {.id = kRestoreDefaultTimer,
         .name = L"restore-default option",
         .handler = [this] { keyPage_.OnRestoreDefaultTimer(); }},
        {.id = kConfirmKeyboardTimer,
         .name = L"keyboard arrival",
         .handler = [this] { link_.OnConfirmTimer(); }},
        {.id = kHeldNoticesTimer,
         .name = L"notices held while hidden",
         .handler = [this] { link_.OnHeldNoticesTimer(); }},
        {.id = kAutoProfileSettleTimer,
         .name = L"automatic profile settle",
         .handler = [this] { autoProfiles_.OnSettleTimer(); }},
        {.id = kForegroundCheckTimer,
         .name = L"window in front",
         .handler = [this] { autoProfiles_.OnCheckTimer(); }},
        {.id = kAddTrayIconTimer, .name = L"tray icon at start", .handler = [this] { AddTrayIcon(); }},
        {.id = kWriteProgressTimer,
         .name = L"write progress",
         .handler = [this] { writes_.OnProgressTimer(); }},
    };
    for (const TimerTable::Entry& timer : timers) {
        // Two timers on one id would each run the other's work: the later one never runs.
        if (!timers_.Add(timer))
            std::fprintf(stderr, "timer %ls: id %llu is %ls's already\n", timer.name.data(),
                         static_cast<unsigned long long>(timer.id), timers_.NameOf(timer.id).data());
    }
}

void CCorvaneSEWnd::OnCommand(WORD id) {
    if (id == kShowWindowCommand) {
        ShowAndActivate();
        if (!state_.KeyboardPresent()) OpenKeyboardNotDetected();
    } else if (id == kAutoProfilesCommand) {
        autoProfiles_.OpenWindow();
    } else if (id == kAutoSwitchingCommand) {
        AutoProfileRules rules = autoProfiles_.Rules();
        rules.switching = !rules.switching;
        // A refusal to save is told by the automatic profiles; the rules stay.
        autoProfiles_.ChangeRules(rules);
    } else if (id == kStartWithWindowsCommand) {
        StartWithWindows& start = tray_.StartsWithWindows();
        // A refusal is told by the notice; the menu shows the task as it is.
        start.Set(!start.IsOn(), *host_);
    } else if (id == kUndoLastSaveCommand) {
        setupHistory_.UndoLastSave();
    } else if (id == kExportSetupCommand) {
        setupHistory_.ExportSetup();
    } else if (id == kImportSetupCommand) {
        setupHistory_.ImportSetup();
    } else if (id == kCloseProgramCommand) {
        if (!state_.KeyboardBusy()) LeaveProgram(true, names::MasterResetButton);
    } else if (id >= kFirstProfileCommand && id <= kLastProfileCommand) {
        const int profile = id - kFirstProfileCommand;
        if (profile < kTrayMenuProfileItems) keyPage_.ShowProfile(static_cast<uint8_t>(profile));
    }
}

}  // namespace corvane
