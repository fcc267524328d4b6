#include "ui/save/profile_writes.h"

#include <optional>
#include <string>

#include "model/device_library.h"
#include "model/host_services.h"
#include "model/keyboard_pauses.h"
#include "model/macro_transfer.h"
#include "storage/configuration_history.h"
#include "storage/profile_apply.h"
#include "storage/snapshot_transfer.h"
#include "storage/program_state.h"
#include "ui/frame/controls.h"
#include "ui/frame/window_ids.h"
#include "ui/popups/write_progress_wnd.h"
#include "ui/texts/history_texts.h"
#include "ui/texts/keyboard_write_texts.h"

namespace corvane {
namespace {

// A write that lasts longer shows its progress.
constexpr UINT kProgressDelayMs = 500;
constexpr UINT kProgressStepMs = 100;
// As long as the device library's own apply waits for another program's writes.
constexpr uint32_t kWritersTurnWaitMs = 60000;

// The pauses a write makes on its thread are the window's host's, and the
// window learns when one starts (for the time left).
class AnnouncedPauses final : public KeyboardPauses {
  public:
    AnnouncedPauses(KeyboardPauses& pauses, HWND window) : pauses_(pauses), window_(window) {}
    void SleepMilliseconds(uint32_t ms) override {
        PostMessageW(window_, kKeyboardWaitMessage, ms, 0);
        pauses_.SleepMilliseconds(ms);
    }

  private:
    KeyboardPauses& pauses_;
    HWND window_;
};

uint8_t BitOf(int profile) {
    return static_cast<uint8_t>(1u << profile);
}

}  // namespace

// One write: what it was given, and what it made. The write's thread owns
// it together with the window's thread; the window reads it once the
// thread has ended.
struct WriteJob {
    int profile = 0;
    bool reset = false;
    std::unique_ptr<ConfigurationData> data;
    ApplyResult result = ApplyResult::kWriteFailed;
    // What the keyboard held could not be kept in the history, so nothing was written.
    bool notKept = false;
    // Another program kept the keyboard's writers' turn: nothing was sent.
    bool busy = false;
    ProfileWrites::Done done;
};

ProfileWrites::ProfileWrites(MainFrame& frame)
    : frame_(frame), writer_(kKeyboardWriteDoneMessage), turnWaitMs_(kWritersTurnWaitMs) {}

ProfileWrites::~ProfileWrites() {
    Stop();
}

const MacroSet& ProfileWrites::MacrosOf(int profile) {
    ConfigurationData& data = frame_.State().Data();
    return profile == frame_.State().CurrentProfile() ? data.workingMacroSet : data.storedMacroSets[profile];
}

void ProfileWrites::Save(int profile, Done done) {
    Run(profile, false, std::move(done));
}

void ProfileWrites::Reset(int profile, Done done) {
    Run(profile, true, std::move(done));
}

void ProfileWrites::SaveUnsaved(Done done) {
    const uint8_t mask = unsaved_.Mask();
    // A save makes its profile the keyboard's active one: the profile on show comes last.
    const int current = frame_.State().CurrentProfile();
    for (int n = 1; n <= kKeyboardProfileCount; ++n) {
        const int p = (current + n) % kKeyboardProfileCount;
        if ((mask & BitOf(p)) == 0) continue;
        Save(p, [this, p, done](bool applied) {
            // A profile that is still marked did not reach the keyboard; its outcome was told.
            if (!applied || unsaved_.Has(p)) {
                done(false);
            } else {
                SaveUnsaved(done);
            }
        });
        return;
    }
    done(true);
}

void ProfileWrites::Run(int profile, bool reset, Done done) {
    WindowState& state = frame_.State();
    DeviceLibrary* device = frame_.Device();
    const uint8_t language = LanguageIndex();
    const std::wstring number = std::to_wstring(profile + 1);
    if (writer_.Running() || device == nullptr || !state.KeyboardPresent() || !IsKeyboardProfile(profile)) {
        if (done) done(false);
        return;
    }
    if (!reset && (unread_ & BitOf(profile)) != 0) {
        frame_.Host().ShowOwnedNotice(WriteTextOf(WriteText::kNeverRead, language, number).c_str(),
                                      kMacroLimitCaption);
        if (done) done(false);
        return;
    }
    auto job = std::make_shared<WriteJob>();
    job->profile = profile;
    job->reset = reset;
    job->data = std::make_unique<ConfigurationData>(state.Data());
    // The encoding reads the macros of the profile from the working set.
    job->data->workingMacroSet = MacrosOf(profile);
    job->done = std::move(done);
    // The writer's thread reaches only the host's pauses: what the write
    // made is its result, which the window tells on its own thread.
    KeyboardPauses& hostPauses = frame_.Host();
    const HWND window = frame_.Window();
    const std::wstring folder = ProgramFolder();
    const bool started = RunOnWriter(
        WriteText::kWritingTitle,
        [job, device, &hostPauses, window, folder, turnWait = turnWaitMs_] {
            // Held for the whole write, so that a keyboard another program
            // keeps is told as such instead of as a write that went wrong.
            const WriterTurnStatus turn = device->BeginWrites(turnWait);
            job->busy = turn == WriterTurnStatus::kBusy;
            if (job->busy) return;
            // Let go of on every way out, the early ones included.
            const struct HeldTurn {
                DeviceLibrary& device;
                bool taken;
                ~HeldTurn() {
                    if (taken) device.EndWrites();
                }
            } held{*device, turn == WriterTurnStatus::kTaken};
            AnnouncedPauses pauses(hostPauses, window);
            // What the keyboard holds goes into the history first, so that
            // the change can be undone; a keyboard that does not return it
            // is one the write would not reach either.
            const int profiles[] = {job->profile};
            const std::optional<ConfigurationSnapshot> before =
                CaptureProfiles(*device, folder, profiles,
                                job->reset ? ChangeSource::kWindowDefault : ChangeSource::kWindowSave);
            if (!before) return;
            if (!ConfigurationHistory(folder).Keep(*before)) {
                job->notKept = true;
                return;
            }
            job->result = job->reset
                              ? ResetProfileToDefault(*device, pauses, *job->data, job->profile, folder)
                              : ApplyProfileWithFile(*device, pauses, *job->data, job->profile, folder);
        },
        [this, job] { TakeWrite(*job); });
    if (!started) {
        ShowOutcome(*job);
        if (job->done) job->done(false);
    }
}

bool ProfileWrites::RunOnWriter(WriteText title, std::function<void()> work, std::function<void()> done) {
    if (writer_.Running() || !writer_.Start(frame_.Window(), std::move(work))) return false;
    finish_ = std::move(done);
    title_ = title;
    frame_.State().SetKeyboardBusy(true);
    started_ = GetTickCount64();
    waitTotal_ = 0;
    SetTimer(frame_.Window(), kWriteProgressTimer, kProgressDelayMs, nullptr);
    return true;
}

void ProfileWrites::OnWriteDone() {
    if (!finish_) return;
    writer_.Finish();
    KillTimer(frame_.Window(), kWriteProgressTimer);
    CloseProgress();
    frame_.State().SetKeyboardBusy(false);
    const std::function<void()> finish = std::move(finish_);
    finish_ = nullptr;
    finish();
    // The outcome may have started the next write (a save on the way out).
    if (!Running()) WriteEnded.Raise();
}

void ProfileWrites::TakeWrite(const WriteJob& job) {
    const bool applied = job.result == ApplyResult::kApplied;
    if (applied) {
        ConfigurationData& data = frame_.State().Data();
        const int p = job.profile;
        data.profiles[p] = job.data->profiles[p];
        data.deviceRecords[p] = job.data->deviceRecords[p];
        data.slotRecords[p] = job.data->slotRecords[p];
        unsaved_.MarkOnKeyboard(data, p, MacrosOf(p));
        unread_ &= static_cast<uint8_t>(~BitOf(p));
    }
    ShowOutcome(job);
    if (job.done) job.done(applied);
}

void ProfileWrites::ShowOutcome(const WriteJob& job) {
    switch (job.result) {
        case ApplyResult::kApplied:
            return;
        case ApplyResult::kMacrosRefused:
            frame_.Host().ShowOwnedNotice(kMacroLimitText, kMacroLimitCaption);
            return;
        case ApplyResult::kEmptyMacro:
            frame_.Host().ShowNotice(kEmptyMacroText, kMacroLimitCaption);
            return;
        case ApplyResult::kWriteFailed:
            break;
    }
    if (job.busy) {
        // The link is sound: nothing to reopen.
        const WriteText text = job.reset ? WriteText::kDefaultBusy : WriteText::kSaveBusy;
        frame_.Host().ShowOwnedNotice(
            WriteTextOf(text, LanguageIndex(), std::to_wstring(job.profile + 1)).c_str(), kMacroLimitCaption);
        return;
    }
    // The keyboard answered; the program's folder refused the history entry.
    if (job.notKept) {
        frame_.Host().ShowOwnedNotice(HistoryTextOf(HistoryText::kNotKept, LanguageIndex()).c_str(),
                                      kMacroLimitCaption);
        return;
    }
    const WriteText text = job.reset ? WriteText::kDefaultNotReached : WriteText::kSaveNotReached;
    frame_.Host().ShowOwnedNotice(
        WriteTextOf(text, LanguageIndex(), std::to_wstring(job.profile + 1)).c_str(), kMacroLimitCaption);
    LinkFailed.Raise();
}

void ProfileWrites::OnWaitStarted(uint32_t milliseconds) {
    waitStarted_ = GetTickCount64();
    waitTotal_ = milliseconds;
}

void ProfileWrites::OnProgressTimer() {
    if (!finish_) {
        KillTimer(frame_.Window(), kWriteProgressTimer);
        return;
    }
    if (progressWindow_ == nullptr || !IsWindow(progressWindow_)) {
        OpenProgress();
        SetTimer(frame_.Window(), kWriteProgressTimer, kProgressStepMs, nullptr);
    }
    if (progressWindow_ != nullptr && IsWindow(progressWindow_) && waitTotal_ > 0)
        progress_->ShowProgress(static_cast<uint32_t>(GetTickCount64() - waitStarted_), waitTotal_);
}

void ProfileWrites::OpenProgress() {
    // A window in the notification area shows nothing of it.
    if (!frame_.State().WindowShown()) return;
    POINT origin = {0, 0};
    ClientToScreen(frame_.Window(), &origin);
    progress_ = OpenPopup<CWriteProgressWnd>(static_cast<uint32_t>(title_),
                                             frame_.Kit().FindControl(names::MasterResetButton), origin);
    progressWindow_ = progress_ != nullptr ? progress_->GetHWND() : nullptr;
    if (progressWindow_ != nullptr)
        frame_.State().Popups().MarkOpen(PopupKind::KeyboardWrite, progressWindow_);
}

void ProfileWrites::CloseProgress() {
    // The object frees itself with its window.
    if (progressWindow_ != nullptr && IsWindow(progressWindow_)) DestroyWindow(progressWindow_);
    progressWindow_ = nullptr;
    progress_ = nullptr;
    frame_.State().Popups().Clear(PopupKind::KeyboardWrite);
}

void ProfileWrites::Stop() {
    writer_.Stop();
    finish_ = nullptr;
    frame_.State().SetKeyboardBusy(false);
}

void ProfileWrites::UpdateUnsaved() {
    const int p = frame_.State().CurrentProfile();
    unsaved_.Update(frame_.State().Data(), p, MacrosOf(p));
}

void ProfileWrites::OnReadBack(uint8_t readMask) {
    ConfigurationData& data = frame_.State().Data();
    for (int p = 0; p < kKeyboardProfileCount; ++p) {
        if ((readMask & BitOf(p)) != 0) {
            unsaved_.MarkOnKeyboard(data, p, MacrosOf(p));
            unread_ &= static_cast<uint8_t>(~BitOf(p));
        } else {
            unsaved_.Update(data, p, MacrosOf(p));
        }
    }
}

}  // namespace corvane
