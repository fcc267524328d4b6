// The host of the main window's screens: who answers what each screen
// raises, what the tray asks and what its menu commands, and the timers with
// the handler of each. The screens know nothing of one another; every line
// that joins two of them is here.
#include <cstdio>
#include <iterator>
#include <span>
#include <vector>

#include "app/corvane_wnd.h"
#include "ui/frame/controls.h"
#include "ui/macros/macro_play_option_wnd.h"

namespace corvane {
namespace {

// Only the first four profile items of the tray menu name a profile the keyboard has.
constexpr int kTrayMenuProfileItems = 4;

// Two entries on one id would each run the other's work: the later one is
// refused, and said, so that it never runs silently in the other's place.
void AddEntries(HandlerTable& table, std::span<const HandlerTable::Entry> entries, const char* kind) {
    for (const HandlerTable::Entry& entry : entries) {
        if (!table.Add(entry))
            std::fprintf(stderr, "%s %ls: id %llu is %ls's already\n", kind, entry.name.data(),
                         static_cast<unsigned long long>(entry.id), table.NameOf(entry.id).data());
    }
}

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
    AddCommands();
}

void CCorvaneSEWnd::AddTimers() {
    const HandlerTable::Entry timers[] = {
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
    AddEntries(timers_, timers, "timer");
}

void CCorvaneSEWnd::AddCommands() {
    const HandlerTable::Entry commands[] = {
        {.id = kShowWindowCommand,
         .name = L"open the window",
         .handler =
             [this] {
                 ShowAndActivate();
                 if (!state_.KeyboardPresent()) OpenKeyboardNotDetected();
             }},
        {.id = kAutoProfilesCommand,
         .name = L"automatic profiles",
         .handler = [this] { autoProfiles_.OpenWindow(); }},
        {.id = kAutoSwitchingCommand,
         .name = L"automatic switching",
         .handler =
             [this] {
                 AutoProfileRules rules = autoProfiles_.Rules();
                 rules.switching = !rules.switching;
                 // A refusal to save is told by the automatic profiles; the rules stay.
                 autoProfiles_.ChangeRules(rules);
             }},
        {.id = kStartWithWindowsCommand,
         .name = L"start with Windows",
         .handler =
             [this] {
                 StartWithWindows& start = tray_.StartsWithWindows();
                 // A refusal is told by the notice; the menu shows the task as it is.
                 start.Set(!start.IsOn(), *host_);
             }},
        {.id = kUndoLastSaveCommand,
         .name = L"undo last save",
         .handler = [this] { setupHistory_.UndoLastSave(); }},
        {.id = kExportSetupCommand,
         .name = L"export setup",
         .handler = [this] { setupHistory_.ExportSetup(); }},
        {.id = kImportSetupCommand,
         .name = L"import setup",
         .handler = [this] { setupHistory_.ImportSetup(); }},
        {.id = kCloseProgramCommand,
         .name = L"close the program",
         .handler =
             [this] {
                 if (!state_.KeyboardBusy()) LeaveProgram(true, names::MasterResetButton);
             }},
    };
    std::vector<HandlerTable::Entry> entries(std::begin(commands), std::end(commands));
    // The menu's first profile items name the keyboard's four profiles.
    for (uint8_t profile = 0; profile < kTrayMenuProfileItems; ++profile) {
        entries.push_back({.id = kFirstProfileCommand + profile,
                           .name = L"switch to a profile",
                           .handler = [this, profile] { keyPage_.ShowProfile(profile); }});
    }
    AddEntries(commands_, entries, "command");
}

}  // namespace corvane
