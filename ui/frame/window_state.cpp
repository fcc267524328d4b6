#include "ui/frame/window_state.h"

#include "model/profile_record.h"

namespace corvane {

void WindowState::SetCurrentProfile(uint8_t profile) {
    if (profile >= kKeyboardProfileCount || profile == currentProfile_) return;
    currentProfile_ = profile;
    ProfileChanged.Raise();
}

void WindowState::SetWindowShown(bool shown) {
    const bool shownAgain = shown && !windowShown_;
    windowShown_ = shown;
    if (shownAgain) ShownAgain.Raise();
}

}  // namespace corvane
