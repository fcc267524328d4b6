#include "ui/recorder/macro_recorder.h"

#include <string>

#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "corvane_kit/control_kind.h"
#include "model/device_library.h"
#include "model/host_services.h"
#include "model/macro_balance.h"
#include "model/macro_editing.h"
#include "model/text_field.h"
#include "storage/program_state.h"
#include "storage/wide_text.h"
#include "ui/macros/macro_page.h"
#include "ui/texts/language_texts.h"
#include "ui/texts/macro_step_texts.h"
#include "ui/frame/controls.h"

namespace corvane {
namespace {

constexpr uint8_t kRecordingState = 2;
constexpr uint8_t kRecordingFlag = 0xAC;
constexpr UINT kBlinkPeriodMs = 600;
constexpr int kPhaseIdle = 0, kPhaseLit = 1, kPhasePressed = 2, kPhaseStopped = 3;

constexpr const wchar_t* kLitImage = L"file='RecordButtonNormal.png' mask='0xffffffff' ";
constexpr const wchar_t* kPressedImage = L"file='RecordButtonClick.bmp' mask='0xffffffff' ";
constexpr const wchar_t* kIdleImage = L"file='RecordButtonNon.bmp' mask='0xffffffff' ";

constexpr const wchar_t* kRecorderCaption = L"Notice by App";
constexpr const wchar_t* kShortReadNotice = L"GetRawInputData does not return correct size !\n";
constexpr const wchar_t* kNotAPositiveDefaultNotice = L"Please input the correct number word .";

bool IsSelectedOption(CControlUI* control) {
    const COptionUI* option = kit::ControlAs<COptionUI>(control);
    return option != nullptr && option->IsSelected();
}

// How many keys the macro leaves held once this key's step is added.
int HeldAfter(const MacroRecord& macro, uint8_t slot, KeyMotion motion) {
    int others = 0;
    for (const HeldKey& key : KeysLeftDown(macro)) others += key.slot != slot;
    return others + (motion == KeyMotion::kDown ? 1 : 0);
}

class PerformanceCounterClock final : public RecorderClock {
  public:
    int64_t Ticks() override {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return now.QuadPart;
    }
    int64_t TicksPerSecond() override {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart;
    }
};

}  // namespace

RecorderClock& SystemRecorderClock() {
    static PerformanceCounterClock clock;
    return clock;
}

void MacroRecorder::AddRoutes(NotificationRoutes& routes) {
    routes.Add(L"click", L"mr_record_btn", [this](TNotifyUI&) { Start(); });
    routes.Add(L"click", L"mr_stop_btn", [this](TNotifyUI&) { Stop(); });
}

void MacroRecorder::Start() {
    CPaintManagerUI& kit = frame_.Kit();
    CComboUI* macros = FindAs<CComboUI>(kit, names::MacroName);
    if (macros == nullptr || kit.FindControl(names::MacroSteps) == nullptr ||
        kit.FindControl(names::IgnoreDelays) == nullptr ||
        kit.FindControl(names::InsertDefaultDelay) == nullptr)
        return;
    if (macros->GetCount() == 0 || macros->GetCurSel() < 0 || frame_.State().Recording()) return;
    const std::optional<DelayMode> mode = ChosenDelayMode();
    if (!mode || !page_.ClearSelectedMacroForRecording()) return;
    delayMode_ = *mode;

    SetRecordButtonImage(kLitImage);
    blinkPhase_ = kPhaseLit;
    SetTimer(frame_.Window(), kRecordButtonTimer, kBlinkPeriodMs, nullptr);

    const int64_t frequency = clock_->TicksPerSecond();
    ticksPerSecond_ = frequency > 0 ? frequency : 1;
    firstKeyTaken_ = false;
    frame_.State().SetRecordingState(kRecordingState);
    TellKeyboard(kRecordingFlag);
}

std::optional<MacroRecorder::DelayMode> MacroRecorder::ChosenDelayMode() {
    CPaintManagerUI& kit = frame_.Kit();
    if (IsSelectedOption(kit.FindControl(names::IgnoreDelays))) return DelayMode::kNone;
    if (!IsSelectedOption(kit.FindControl(names::InsertDefaultDelay))) return DelayMode::kMeasured;
    CControlUI* edit = kit.FindControl(names::DefaultDelay);
    const TypedNumber number = ReadTypedNumber(edit != nullptr ? edit->GetText() : std::wstring());
    if (!number.valid || number.value > UINT32_MAX) {
        frame_.Host().ShowNotice(kNotANumberNotice, kMacroEditorCaption);
        return std::nullopt;
    }
    // A negative delay would be read as one of weeks: refused like 0.
    if (number.value <= 0) {
        frame_.Host().ShowNotice(kNotAPositiveDefaultNotice, kMacroEditorCaption);
        return std::nullopt;
    }
    defaultDelay_ = static_cast<uint32_t>(number.value);
    return DelayMode::kDefault;
}

void MacroRecorder::Stop() {
    // Keys still held when the user stops would stay down on the keyboard
    // after every play: their releases end the recording. Record keeps the
    // room for them.
    (void)page_.ReleaseKeysLeftDownInCurrent();
    frame_.State().SetRecordingState(0);
    blinkPhase_ = kPhaseStopped;
    SetRecordButtonImage(kIdleImage);
    page_.StoreAndSaveLibrary();
    TellKeyboard(0);
}

void MacroRecorder::EndRecording() {
    // Stop itself does not check the state: called while idle, it would still save the library and
    // send the keyboard a flag of 0.
    if (frame_.State().Recording()) Stop();
}

// The phase names the picture this tick will show, not the one on screen. Start has already shown
// the lit picture, so the first tick at 600 ms sets it again and the pressed one first appears at
// 1200 ms.
void MacroRecorder::OnBlinkTimer() {
    switch (blinkPhase_) {
        case kPhaseLit:
            SetRecordButtonImage(kLitImage);
            blinkPhase_ = kPhasePressed;
            break;
        case kPhasePressed:
            SetRecordButtonImage(kPressedImage);
            blinkPhase_ = kPhaseLit;
            break;
        case kPhaseStopped:
            KillTimer(frame_.Window(), kRecordButtonTimer);
            blinkPhase_ = kPhaseIdle;
            SetRecordButtonImage(kIdleImage);
            break;
        default:
            break;
    }
}

void MacroRecorder::OnRawInput(HRAWINPUT input) {
    const RawInputRead read = reader_->Read(input);
    if (!read.sizeAsAnnounced) frame_.Host().ShowNotice(kShortReadNotice, kRecorderCaption);
    const RawKeyEvent event = KeyEventOf(read.bytes);
    if (!event.keyboard || event.motion == KeyMotion::kNone || !frame_.State().Recording()) return;
    const uint8_t slot = SlotOfKeyPress(frame_.State().Data().keyTable, ShownKeyboardLayout(), event.key);
    if (slot != kNoSlot) Record(slot, event.motion);
}

void MacroRecorder::Record(uint8_t slot, KeyMotion motion) {
    const int macro = page_.CurrentMacro();
    if (macro < 0) return;
    const std::optional<uint32_t> delay = DelayBeforeKey();
    // A full macro ends the recording rather than keep a delay without its
    // key, and always keeps the room to release every key held after it.
    const MacroRecord& record = frame_.State().Data().workingMacroSet[macro];
    const int heldAfter = HeldAfter(record, slot, motion);
    if (!HasRoomForSteps(record, (delay ? 2 : 1) + heldAfter)) {
        Stop();
        frame_.Host().ShowNotice(MacroStepsFullNotice(LanguageIndex()), kRecorderCaption);
        return;
    }
    if (delay) {
        const std::wstring seconds = LanguageText(kSecondsDelayText, LanguageIndex());
        page_.InsertStep(StepRowKind::kDelay, DelayLabel(*delay, seconds, DelayLabelForm::kRebuilt),
                         std::nullopt, *delay);
    }
    const KeyTableEntry& key = frame_.State().Data().keyTable[slot];
    page_.InsertStep(motion == KeyMotion::kDown ? StepRowKind::kKeyDown : StepRowKind::kKeyUp,
                     WideOf(TextOf(key.name)), std::nullopt, key.usage);
}

std::optional<uint32_t> MacroRecorder::DelayBeforeKey() {
    const int64_t now = clock_->Ticks();
    if (!firstKeyTaken_) {
        firstKeyTaken_ = true;
        lastKeyTicks_ = now;
        return std::nullopt;
    }
    const int64_t elapsed = now - lastKeyTicks_;
    lastKeyTicks_ = now;
    switch (delayMode_) {
        case DelayMode::kMeasured: {
            // Whole milliseconds, cut toward zero; less than one is no delay.
            const int64_t milliseconds = elapsed > 0 ? elapsed / ticksPerSecond_ * 1000 +
                                                           elapsed % ticksPerSecond_ * 1000 / ticksPerSecond_
                                                     : 0;
            if (milliseconds <= 0) return std::nullopt;
            return milliseconds < UINT32_MAX ? static_cast<uint32_t>(milliseconds) : UINT32_MAX;
        }
        case DelayMode::kNone:
            return std::nullopt;
        case DelayMode::kDefault:
            return defaultDelay_;
    }
    return std::nullopt;
}

void MacroRecorder::SetRecordButtonImage(const wchar_t* image) {
    if (CControlUI* button = frame_.Kit().FindControl(L"mr_record_btn"))
        button->SetAttribute(L"normalimage", image);
}

void MacroRecorder::TellKeyboard(uint8_t flag) {
    WindowState& state = frame_.State();
    // The flag is stored even when no device is present; only the sending is skipped.
    state.SetGuiStateFlag(flag);
    if (DeviceLibrary* device = frame_.Device()) {
        const GuiStateBlock& block = state.GuiState();
        device->SetCurrGuiState(block.data(), static_cast<uint32_t>(block.size()));
    }
}

}  // namespace corvane
