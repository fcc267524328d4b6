// The macro recorder: between a click on mr_record_btn and one on
// mr_stop_btn, every key the user presses, in any program, becomes a step
// of the macro the combo selects, with the measured time, no delay, or the
// default delay between two keys, as the macro page's delay options choose.
// While it records, the record button blinks, the keyboard is told through
// the GUI state block, and the window lets nothing but the stop button act.
//
// The frame hands it, on the main thread:
//   WM_INPUT                  OnRawInput (every message, also while idle)
//   timer kRecordButtonTimer  OnBlinkTimer
//   profile switch            EndRecording (through the macro page)
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/raw_input_reader.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/notification_routes.h"
#include "ui/recorder/raw_key_event.h"

namespace corvane {

class MacroPage;

// What the recorder measures the time between two keys with: the
// performance counter by default; tests give one they set.
class RecorderClock {
  public:
    virtual ~RecorderClock() = default;
    virtual int64_t Ticks() = 0;
    virtual int64_t TicksPerSecond() = 0;
};

// The performance counter.
RecorderClock& SystemRecorderClock();

class MacroRecorder {
  public:
    MacroRecorder(MainFrame& frame, MacroPage& page) : frame_(frame), page_(page) {}

    // Where raw-input records are read; the platform by default.
    void SetRawInputReader(RawInputReader& reader) { reader_ = &reader; }
    // What the delays are measured with; set while idle.
    void SetClock(RecorderClock& clock) { clock_ = &clock; }

    void AddRoutes(NotificationRoutes& routes);
    void OnRawInput(HRAWINPUT input);
    void OnBlinkTimer();
    // Ends a running recording as the stop button does; nothing while idle.
    void EndRecording();

  private:
    enum class DelayMode { kMeasured, kNone, kDefault };
    // The delay mode the options choose; none (after a notice) when the
    // default delay is wanted but the edit holds no number above 0.
    std::optional<DelayMode> ChosenDelayMode();
    void Start();
    void Stop();
    void Record(uint8_t slot, KeyMotion motion);
    // The delay to put before the key being recorded now; none for the
    // first key and where the mode wants none.
    std::optional<uint32_t> DelayBeforeKey();
    void SetRecordButtonImage(const wchar_t* image);
    // The GUI state block with the recording flag, sent to the keyboard.
    void TellKeyboard(uint8_t flag);

    MainFrame& frame_;
    MacroPage& page_;
    Win32RawInputReader platformReader_;
    RawInputReader* reader_ = &platformReader_;
    RecorderClock* clock_ = &SystemRecorderClock();
    // 0 idle, 1 and 2 the blink's two pictures, 3 stopped until the next tick.
    int blinkPhase_ = 0;
    DelayMode delayMode_ = DelayMode::kMeasured;
    uint32_t defaultDelay_ = 0;
    bool firstKeyTaken_ = false;
    int64_t lastKeyTicks_ = 0;
    int64_t ticksPerSecond_ = 1;
};

}  // namespace corvane
