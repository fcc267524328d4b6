#include "ui/auto/auto_profiles.h"

#include <algorithm>
#include <cstdio>

#include "model/host_services.h"
#include "platform/file_dialogs.h"
#include "storage/auto_profile_file.h"
#include "storage/program_state.h"
#include "storage/wide_text.h"
#include "ui/frame/controls.h"
#include "ui/frame/window_ids.h"
#include "ui/keys/key_page.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/texts/auto_profile_texts.h"

namespace corvane {
namespace {

constexpr const wchar_t* kSaveFailedNotice = L"The automatic profiles could not be saved.";
constexpr const wchar_t* kNoticeCaption = L"Notice by APP";

}  // namespace

AutoProfiles::AutoProfiles(MainFrame& frame, KeyPage& keys)
    : frame_(frame), keys_(keys), front_([this](const FrontProgram& front) { OnFront(front); }) {}

std::wstring AutoProfiles::FilePath() const {
    return AutoProfileFilePath(ProgramFolder());
}

void AutoProfiles::Start() {
    if (started_) return;
    started_ = true;
    const AutoProfileFileRead read = ReadAutoProfileFile(FilePath());
    if (read.state == AutoProfileFileState::kDamaged) KeepFileAside(FilePath());
    // Without the watch, changes made by kbctl reach the window only at its next start.
    if (!folder_.Start(ProgramFolder() + L"profile", frame_.Window(), kProfileFolderChangedMessage))
        std::fprintf(stderr, "automatic profiles: the profile folder is not watched (error %lu)\n",
                     GetLastError());
    Use(read.state == AutoProfileFileState::kRead ? read.rules : AutoProfileRules{});
}

void AutoProfiles::Stop() {
    folder_.Stop();
    front_.Stop();
    if (frame_.Window() != nullptr) KillTimer(frame_.Window(), kAutoProfileSettleTimer);
    started_ = false;
}

void AutoProfiles::OnProfileFolderChanged() {
    folder_.Acknowledge();
    const AutoProfileFileRead read = ReadAutoProfileFile(FilePath());
    // A damaged or unreadable file may be half way through an edit: the
    // rules in use stay until it reads again (at the next start it is kept
    // aside).
    if (read.state == AutoProfileFileState::kRead && !(read.rules == rules_)) Use(read.rules);
    // A missing file counts as no rules, so deleting it ends the switching; the comparison spares
    // the work when there were none.
    if (read.state == AutoProfileFileState::kMissing && !(rules_ == AutoProfileRules{}))
        Use(AutoProfileRules{});
}

bool AutoProfiles::ChangeRules(const AutoProfileRules& rules) {
    const std::wstring path = FilePath();
    if (ReadAutoProfileFile(path).state == AutoProfileFileState::kDamaged) KeepFileAside(path);
    // The file is written before the rules are taken into use, so a failed save leaves the running
    // rules as they were.
    if (!WriteAutoProfileFile(path, rules)) {
        frame_.Host().ShowNotice(kSaveFailedNotice, kNoticeCaption);
        return false;
    }
    Use(rules);
    return true;
}

void AutoProfiles::Use(const AutoProfileRules& rules) {
    const bool changed = !(rules == rules_);
    rules_ = rules;
    if (!NeedsWatching(rules_)) {
        front_.Stop();
        decider_.Reset();
    } else if (!front_.Watching()) {
        decider_.Reset();
        // Reports what is in front now, which the rules then decide.
        front_.Start(frame_.Window());
    } else if (changed) {
        decider_.OnRulesChanged(clock_(), CurrentProfile());
    }
    ArmSettleTimer();
    if (window_ != nullptr && changed) window_->ShowRules();
}

void AutoProfiles::OnFront(const FrontProgram& front) {
    decider_.OnFront(front, clock_(), CurrentProfile());
    ArmSettleTimer();
}

void AutoProfiles::ArmSettleTimer() {
    const HWND window = frame_.Window();
    if (window == nullptr) return;
    const std::optional<uint64_t> due = decider_.DueAt();
    if (!due) {
        KillTimer(window, kAutoProfileSettleTimer);
        return;
    }
    const uint64_t now = clock_();
    const UINT wait = static_cast<UINT>(std::max<uint64_t>(*due > now ? *due - now : 0, USER_TIMER_MINIMUM));
    SetTimer(window, kAutoProfileSettleTimer, wait, nullptr);
}

void AutoProfiles::OnSettleTimer() {
    KillTimer(frame_.Window(), kAutoProfileSettleTimer);
    const std::optional<uint64_t> due = decider_.DueAt();
    if (due && *due <= clock_()) ++decisions_;
    const bool blocked = SwitchingBlocked();
    if (const std::optional<uint8_t> profile = decider_.Decide(clock_(), rules_, CurrentProfile(), blocked))
        keys_.ShowProfile(*profile);
    ArmSettleTimer();
}

bool AutoProfiles::SwitchingBlocked() {
    WindowState& state = frame_.State();
    // Popups closed without an answer keep no bit.
    state.Popups().ForgetClosed();
    // The rules window blocks switching too while it is open, since it sets the popup flag.
    return !state.KeyboardPresent() || state.Recording() || state.Popups().AnyOpen() || PopupOpenFlag() != 0;
}

uint8_t AutoProfiles::CurrentProfile() const {
    return frame_.State().CurrentProfile();
}

std::optional<std::u16string> AutoProfiles::ChooseProgram(HWND owner) {
    FileDialogRequest request;
    request.owner = owner;
    request.filter = AutoProfileTextOf(AutoProfileText::kProgramFilter, LanguageIndex());
    request.fileMustExist = true;
    const std::optional<std::wstring> chosen = frame_.Dialogs().ChooseFileToOpen(request);
    if (!chosen) return std::nullopt;
    return Utf16Of(*chosen);
}

void AutoProfiles::OpenWindow() {
    WindowState& state = frame_.State();
    state.Popups().ForgetClosed();
    if (state.Popups().Blocks(PopupKind::AutoProfiles)) return;
    auto* window = new CAutoProfilesWnd(*this, [this] { window_ = nullptr; });
    POINT origin = {0, 0};
    ClientToScreen(frame_.Window(), &origin);
    if (!window->Open(frame_.Kit().FindControl(names::MasterResetButton), origin.x, origin.y)) {
        delete window;
        return;
    }
    window_ = window;
    state.Popups().MarkOpen(PopupKind::AutoProfiles, window->GetHWND());
    SetForegroundWindow(window->GetHWND());
}

}  // namespace corvane
