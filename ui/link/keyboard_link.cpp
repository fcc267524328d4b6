#include "ui/link/keyboard_link.h"

#include <dbt.h>

#include <memory>
#include <string>
#include <utility>

#include "corvane_kit/button.h"
#include "corvane_kit/control.h"
#include "device/device_interface_name.h"
#include "model/changed_pages.h"
#include "model/device_library.h"
#include "model/device_settings.h"
#include "model/host_services.h"
#include "model/multimedia_functions.h"
#include "model/profile_operations.h"
#include "platform/host_shell.h"
#include "storage/kept_profile_files.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "storage/wide_text.h"
#include "ui/frame/controls.h"
#include "ui/frame/window_ids.h"
#include "ui/keys/key_page.h"
#include "ui/link/kept_work_notice.h"
#include "model/macro_sets.h"
#include "model/macro_transfer.h"
#include "ui/popups/program_popups.h"
#include "ui/save/profile_writes.h"
#include "ui/texts/keyboard_write_texts.h"
#include "ui/texts/language_texts.h"
#include "ui/texts/start_rights_texts.h"
#include "ui/tray/tray_message.h"
#include "win/start_marks.h"

namespace corvane {
namespace {

constexpr UINT kConfirmInterval = 500;  // ms
constexpr const wchar_t* kKeptWorkCaption = L"Notice by APP";
// The first try comes at once and the other 20 follow at 500 ms, so an arrival is given up after
// about 10 seconds.
constexpr int kConfirmAttempts = 21;

// The key texts of the multimedia functions in the current language.
MultimediaKeyTexts CurrentMultimediaKeyTexts() {
    const uint8_t language = LanguageIndex();
    const std::u16string keyWord = Utf16Of(LanguageText(kKeyWordText, language));
    MultimediaKeyTexts texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i] = MultimediaKeyText(Utf16Of(LanguageText(kMultimediaTexts, language, i)), keyWord);
    }
    return texts;
}

// The interface name of a device-interface broadcast; empty for other broadcasts.
std::wstring InterfaceNameOf(LPARAM broadcast) {
    // All broadcasts begin with this header, so its type must be checked before the record is read
    // as a device interface.
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(broadcast);
    if (header == nullptr || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) return {};
    const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(broadcast);
    // The name is bounded by the record's own size.
    const size_t nameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    if (device->dbcc_size <= nameOffset) return {};
    // The name starts at byte 28, so a record of 128 bytes leaves 100 bytes, or 50 units. The scan
    // stops there even if no zero was found.
    const size_t maxUnits = (device->dbcc_size - nameOffset) / sizeof(wchar_t);
    size_t length = 0;
    while (length < maxUnits && device->dbcc_name[length] != L'\0') ++length;
    return std::wstring(device->dbcc_name, length);
}

}  // namespace

void KeyboardLink::AddRoutes(NotificationRoutes& routes) {
    routes.AddForAnySender(L"windowinit", [this](TNotifyUI&) { StartDetection(); });
}

void KeyboardLink::StartDetection() {
    if (detectionStarted_) return;
    detectionStarted_ = true;
    if (CControlUI* keysTab = frame_.Kit().FindControl(names::KeysTabButton)) {
        frame_.State().SetCurrentTab(Tab::kKeys);
        if (COptionUI* option = kit::ControlAs<COptionUI>(keysTab)) option->Selected(true);
    }
    // Without a bound library (a window on its own in a test) there is nothing to follow.
    DeviceLibrary* device = frame_.Device();
    if (device == nullptr) return;
    win::MarkStart("detection started");
    const bool present = device->OpenOxDevice();
    if (!present) device->CloseOxDevice();
    SetKeyboardPresent(present);
    win::MarkStart("keyboard opened");
    ReadBack();
    win::MarkStart("read back and shown");
    if (listeningWanted_) StartListening();
}

void KeyboardLink::StartListening() {
    listeningWanted_ = true;
    DeviceLibrary* device = frame_.Device();
    if (!detectionStarted_ || device == nullptr) return;
    listener_.Start(*device, waits_, frame_.Window(), kSpecialKeyReportMessage,
                    frame_.State().KeyboardPresent());
    win::MarkStart("listener started");
}

// Window state and listener each keep their own flag; changing presence through this method keeps
// the two equal.
void KeyboardLink::SetKeyboardPresent(bool present) {
    frame_.State().SetKeyboardPresent(present);
    listener_.SetKeyboardPresent(present);
}

// What a read-back reads into and what it found: a copy of the window's
// data, so that it can run on the writer's thread while the window shows
// what it had.
struct KeyboardLink::ReadBackJob {
    std::unique_ptr<ConfigurationData> data;
    ReadBackInputs inputs;
    ReadBackResult result{};
    uint8_t unsavedBefore = 0;
};

std::shared_ptr<KeyboardLink::ReadBackJob> KeyboardLink::PrepareReadBack() {
    WindowState& state = frame_.State();
    ConfigurationData& data = state.Data();
    // The working set holds the current profile's latest macros: they are
    // what the window keeps of a profile the keyboard does not give back.
    StoreWorkingMacroSet(data, state.CurrentProfile());
    frame_.Writes().UpdateUnsaved();
    auto job = std::make_shared<ReadBackJob>();
    job->unsavedBefore = frame_.Writes().UnsavedMask();
    job->data = std::make_unique<ConfigurationData>(data);
    // The keyboard's entries are decoded over what the keyboard held before,
    // not over unsaved changes: a key it leaves unassigned must not keep one.
    for (int p = 0; p < kKeyboardProfileCount; ++p) {
        if ((job->unsavedBefore & (1u << p)) == 0) continue;
        // Where the keyboard's record is unknown, the window's own stays.
        static_cast<void>(frame_.Writes().OnKeyboardRecord(p, job->data->profiles[p]));
    }
    // The settings files are read here, on the window's thread, into the window's options.
    const SettingsStore settings(ProgramFolder());
    uint8_t listed = 0;
    settings.ReadProfileListSettings(listed, state.Options());
    settings.ReadProgramOptions(state.Options());
    const int lastProfile = static_cast<int>(settings.ReadLastProfile());
    job->inputs = ReadBackInputs{state.KeyboardPresent(), CurrentMultimediaKeyTexts(),
                                 [lastProfile] { return lastProfile; }};
    job->inputs.readKeptFiles = [](int profile) { return ReadKeptProfileFiles(ProgramFolder(), profile); };
    return job;
}

void KeyboardLink::ReadBack() {
    DeviceLibrary* device = frame_.Device();
    if (device == nullptr) return;
    const std::shared_ptr<ReadBackJob> job = PrepareReadBack();
    win::MarkStart("read-back prepared");
    job->result = ReadBackAllKeyboardData(*device, *job->data, job->inputs);
    win::MarkStart("keyboard read back");
    frame_.Writes().SetTalkOnWindowThread(true);
    TakeReadBack(*job);
    frame_.Writes().SetTalkOnWindowThread(false);
}

void KeyboardLink::ReadBackOffThread() {
    DeviceLibrary* device = frame_.Device();
    if (device == nullptr) return;
    const std::shared_ptr<ReadBackJob> job = PrepareReadBack();
    const bool started = frame_.Writes().RunOnWriter(
        WriteText::kReadingTitle,
        [job, device] { job->result = ReadBackAllKeyboardData(*device, *job->data, job->inputs); },
        [this, job] { TakeReadBack(*job); });
    // Without a thread the window reads as it does at the start.
    if (!started) {
        job->result = ReadBackAllKeyboardData(*device, *job->data, job->inputs);
        TakeReadBack(*job);
    }
}

void KeyboardLink::TakeReadBack(const ReadBackJob& job) {
    WindowState& state = frame_.State();
    ConfigurationData& data = state.Data();
    const ConfigurationData& found = *job.data;
    const ReadBackResult& result = job.result;
    uint8_t read = 0, kept = 0, lost = 0;
    for (int p = 0; p < kKeyboardProfileCount; ++p) {
        const uint8_t bit = static_cast<uint8_t>(1u << p);
        if (!result.profileRead[p] && (everRead_ & bit) != 0) {
            // Keys and macros together, as the window had them: keys that
            // call macros the read emptied would save empty macros.
            kept |= bit;
            continue;
        }
        (result.profileRead[p] ? read : lost) |= bit;
        // Page by page: the records are mostly zeros, and pages that stay
        // zero cost the window's data nothing.
        CopyChangedPages(data.profiles[p], found.profiles[p]);
        CopyChangedPages(data.storedMacroSets[p], found.storedMacroSets[p]);
        CopyChangedPages(data.slotRecords[p], found.slotRecords[p]);
        CopyChangedPages(data.deviceRecords[p], found.deviceRecords[p]);
    }
    for (size_t p = kKeyboardProfileCount; p < data.storedMacroSets.size(); ++p)
        CopyChangedPages(data.storedMacroSets[p], found.storedMacroSets[p]);
    everRead_ |= read;
    state.SetFirmwareVersion(result.firmware.major, result.firmware.minor);
    keyPage_.ShowFirmwareVersion();
    keyPage_.ShowProgramOptions();
    state.SetCurrentProfile(static_cast<uint8_t>(result.currentProfile));
    if (state.KeyboardPresent()) LoadWorkingMacroSet(data, result.currentProfile);
    frame_.Writes().OnReadBack(read);
    frame_.Writes().SetUnread(state.KeyboardPresent() ? lost : 0);
    if (state.KeyboardPresent()) {
        CloseProgramPopups();
        state.Popups().ForgetClosed();
        listener_.Signal();
    }
    keyPage_.OnKeyboardDataRead();
    InvalidateRect(frame_.Window(), nullptr, FALSE);
    if (!state.KeyboardPresent()) return;
    TellKeptWork(result);
    const uint8_t language = LanguageIndex();
    if ((kept | lost) != 0)
        TellOfReadBack(ProfilesTextOf(WriteText::kReadBackFailed, language, kept | lost), kMacroLimitCaption,
                       true);
    if ((job.unsavedBefore & read) != 0)
        TellOfReadBack(ProfilesTextOf(WriteText::kChangesReplaced, language, job.unsavedBefore & read),
                       kMacroLimitCaption, true);
    // The link that failed the reads is opened again for what comes next.
    if ((kept | lost) != 0) OnCallFailed();
}

void KeyboardLink::TellKeptWork(const ReadBackResult& result) {
    const std::wstring text =
        KeptWorkNoticeText(result.keptNotes, frame_.State().Data().keyTable, LanguageIndex());
    // A replug that finds the same again does not say it again.
    if (text.empty() || text == keptWorkTold_) return;
    keptWorkTold_ = text;
    TellOfReadBack(text, kKeptWorkCaption, false);
}

void KeyboardLink::TellOfReadBack(std::wstring text, const wchar_t* caption, bool owned) {
    if (frame_.State().WindowShown()) {
        if (owned) {
            frame_.Host().ShowOwnedNotice(text.c_str(), caption);
        } else {
            frame_.Host().ShowNotice(text.c_str(), caption);
        }
        return;
    }
    for (const HeldNotice& held : heldNotices_)
        if (held.text == text && held.caption == caption) return;
    heldNotices_.push_back(HeldNotice{std::move(text), caption, owned});
}

void KeyboardLink::OnWindowShown() {
    if (!heldNotices_.empty()) SetTimer(frame_.Window(), kHeldNoticesTimer, USER_TIMER_MINIMUM, nullptr);
}

void KeyboardLink::OnHeldNoticesTimer() {
    KillTimer(frame_.Window(), kHeldNoticesTimer);
    // Hidden again before the timer came: they wait for the next time.
    if (!frame_.State().WindowShown()) return;
    for (HeldNotice& held : std::exchange(heldNotices_, {}))
        TellOfReadBack(std::move(held.text), held.caption.c_str(), held.owned);
}

void KeyboardLink::OnCallFailed() {
    WindowState& state = frame_.State();
    DeviceLibrary* device = frame_.Device();
    if (device == nullptr || !state.KeyboardPresent()) return;
    // A link the keyboard closed opens again at once while the keyboard is there.
    if (device->OpenOxDevice()) return;
    device->CloseOxDevice();
    SetKeyboardPresent(false);
    listener_.Signal();
    if (!state.WindowShown()) {
        SendMessageW(frame_.Window(), kTrayMessageId, kOwnDisplayRequest, kShowPulledOutBalloon);
    } else {
        frame_.OpenKeyboardNotDetected();
    }
}

// Other events, and interfaces that FollowedDeviceOf does not recognise, are dropped here. Any
// recognised one that is not the parts module counts as the keyboard.
void KeyboardLink::OnDeviceChange(WPARAM event, LPARAM broadcast) {
    if (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) return;
    const std::optional<FollowedDevice> followed = FollowedDeviceOf(InterfaceNameOf(broadcast));
    if (!followed) return;
    const bool partsModule = *followed == FollowedDevice::PartsModule;
    if (event == DBT_DEVICEREMOVECOMPLETE) {
        OnRemoval(partsModule);
    } else {
        OnArrival(partsModule);
    }
}

// The broadcast alone does not prove that the keyboard is gone, so opening it serves as the test.
// If it was already known to be absent, the device is just closed and the user gets no second
// message.
void KeyboardLink::OnRemoval(bool partsModule) {
    WindowState& state = frame_.State();
    if (partsModule) state.SetPartsModulePresent(false);
    DeviceLibrary* device = frame_.Device();
    if (device == nullptr) return;
    // Another interface (or another device) went away: the keyboard still answers.
    if (device->OpenOxDevice()) return;
    if (!state.KeyboardPresent()) {
        device->CloseOxDevice();
        return;
    }
    // A pending confirmation is for a keyboard that is gone again.
    if (confirmFailures_ >= 0) {
        KillTimer(frame_.Window(), kConfirmKeyboardTimer);
        confirmFailures_ = -1;
    }
    SetKeyboardPresent(false);
    listener_.Signal();
    // A hidden window reports through the tray, a visible one through the popup. The message is
    // sent, not posted, so the balloon request is handled before the device is closed.
    if (!state.WindowShown()) {
        SendMessageW(frame_.Window(), kTrayMessageId, kOwnDisplayRequest, kShowPulledOutBalloon);
    } else {
        frame_.OpenKeyboardNotDetected();
    }
    device->CloseOxDevice();
}

void KeyboardLink::OnArrival(bool partsModule) {
    WindowState& state = frame_.State();
    if (partsModule) state.SetPartsModulePresent(true);
    DeviceLibrary* device = frame_.Device();
    if (device == nullptr || !device->OpenOxDevice()) return;
    // One plug-in can bring several arrivals. Only the first starts a confirmation; the others
    // find the counter at 0 or above, or the keyboard already present.
    if (!state.KeyboardPresent() && confirmFailures_ < 0) {
        confirmFailures_ = 0;
        ConfirmArrival();
    }
}

void KeyboardLink::ConfirmArrival() {
    // A write that still runs takes its outcome into the window first; the read-back comes after it.
    if (frame_.State().KeyboardBusy()) {
        SetTimer(frame_.Window(), kConfirmKeyboardTimer, kConfirmInterval, nullptr);
        return;
    }
    DeviceLibrary* device = frame_.Device();
    if (device != nullptr && !device->OpenOxDevice()) {
        device->CloseOxDevice();
        if (++confirmFailures_ < kConfirmAttempts) {
            SetTimer(frame_.Window(), kConfirmKeyboardTimer, kConfirmInterval, nullptr);
            return;
        }
    }
    // Confirmed, or given up: the read-back's own calls tell what works.
    FinishArrival();
}

// A Windows timer repeats until it is killed, and each failed try sets it anew. KillTimer does not
// remove a tick already in the queue, so one can still arrive after OnRemoval ended the
// confirmation; the negative counter stops it.
void KeyboardLink::OnConfirmTimer() {
    KillTimer(frame_.Window(), kConfirmKeyboardTimer);
    if (confirmFailures_ >= 0) ConfirmArrival();
}

void KeyboardLink::FinishArrival() {
    confirmFailures_ = -1;
    CloseProgramPopups();
    frame_.State().Popups().ForgetClosed();
    frame_.State().Popups().Clear(PopupKind::KeyboardNotDetected);
    SetKeyboardPresent(true);
    ReadBackOffThread();
}

// A key action is looked up in the profile current in the window, so the same key can do different
// things in different profiles. A profile number out of range is ignored by ShowProfile.
void KeyboardLink::OnSpecialKeyReport(WPARAM packed) {
    const SpecialKeyReport report = UnpackSpecialKeyReport(packed);
    WindowState& state = frame_.State();
    switch (report.event) {
        case SpecialKeyEvent::KeyAction:
            RunHostAction(HostActionForKey(state.Data().keyTable,
                                           state.Data().profiles[state.CurrentProfile()], report.key));
            break;
        case SpecialKeyEvent::GuiStateRequest:
            AnswerGuiState();
            break;
        case SpecialKeyEvent::ProfileSelected:
            keyPage_.ShowProfile(report.profile);
            break;
        case SpecialKeyEvent::None:
            break;
    }
}

void KeyboardLink::AnswerGuiState() {
    DeviceLibrary* device = frame_.Device();
    if (device == nullptr) return;
    const GuiStateBlock& block = frame_.State().GuiState();
    device->SetCurrGuiState(block.data(), static_cast<uint32_t>(block.size()));
}

void KeyboardLink::RunHostAction(const HostAction& action) {
    const HWND owner = frame_.Window();
    switch (action.kind) {
        case HostAction::Kind::OpenCalculator:
            TellWhyNotStarted(shell_->OpenFile(owner, L"calc.exe", L"", SW_SHOW));
            break;
        case HostAction::Kind::OpenComputerFolder:
            TellWhyNotStarted(shell_->OpenFile(owner, L"explorer.exe",
                                               L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", SW_SHOW));
            break;
        case HostAction::Kind::PressKey:
            shell_->PressKey(action.virtualKey);
            break;
        case HostAction::Kind::LaunchProgram:
            if (!action.path.empty()) LaunchProgram(WideOf(action.path));
            break;
        case HostAction::Kind::None:
            break;
    }
}

void KeyboardLink::LaunchProgram(const std::wstring& path) {
    if (!ProgramFilesTrusted()) {
        if (!std::exchange(toldFilesOthersCanChange_, true)) {
            frame_.Host().ShowNotice(
                StartRightsTextOf(StartRightsText::kFilesOthersCanChange, LanguageIndex()),
                kStartRightsCaption);
        }
        return;
    }
    TellWhyNotStarted(shell_->OpenFile(frame_.Window(), path, L"", SW_SHOWNORMAL));
}

// A program that could not be started is the shell's to report; only a
// start refused for the rights it would have had is told here.
void KeyboardLink::TellWhyNotStarted(StartResult result) {
    if (result != StartResult::kNoUnelevatedWay) return;
    frame_.Host().ShowNotice(StartRightsTextOf(StartRightsText::kNoUnelevatedStart, LanguageIndex()),
                             kStartRightsCaption);
}

// The timer is killed as well, so that a pending confirmation does not go on after the listener
// has stopped.
void KeyboardLink::Stop() {
    listener_.Stop();
    KillTimer(frame_.Window(), kConfirmKeyboardTimer);
}

}  // namespace corvane
