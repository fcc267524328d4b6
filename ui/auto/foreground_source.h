// Which report of the program in front the platform gives: its foreground
// event (a window-event hook), or, where it sends none across processes, a
// look at the foreground window every 500 ms. Both run while it is not yet
// known; the first change of the front to another program's window tells:
// the hook reporting it decides for the hook, a check finding it and the
// hook still silent at the next check decides for the checks. What was
// found holds for the rest of the run.
#pragma once

#include <cstdint>

namespace corvane {

inline constexpr uint32_t kForegroundCheckMs = 500;

enum class ForegroundSource : uint8_t { kNotYetKnown, kEventHook, kPeriodicCheck };

class ForegroundSourceProbe {
  public:
    ForegroundSource Source() const { return source_; }
    bool HookWanted() const { return source_ != ForegroundSource::kPeriodicCheck; }
    bool ChecksWanted() const { return source_ != ForegroundSource::kEventHook; }

    // The hook reported a window of another program coming to the front.
    void OnHookReportedOtherProgram();
    // A periodic check ran; unreported: it found another program's window
    // newly in front that the hook has not reported.
    void OnCheck(bool unreported);

  private:
    ForegroundSource source_ = ForegroundSource::kNotYetKnown;
    bool hookSilent_ = false;
};

}  // namespace corvane
