#include "ui/auto/foreground_source.h"

namespace corvane {

void ForegroundSourceProbe::OnHookReportedOtherProgram() {
    if (source_ == ForegroundSource::kNotYetKnown) source_ = ForegroundSource::kEventHook;
}

void ForegroundSourceProbe::OnCheck(bool unreported) {
    if (source_ != ForegroundSource::kNotYetKnown) return;
    // A whole check interval lets a hook event that was already on its way arrive.
    if (hookSilent_) {
        source_ = ForegroundSource::kPeriodicCheck;
    } else if (unreported) {
        hookSilent_ = true;
    }
}

}  // namespace corvane
