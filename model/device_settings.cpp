/*
 * Translates between stored setting bytes and option positions through two tables indexed by
 * position, so both directions agree. Values that match no table entry fall back to the 1000 Hz
 * rate or to no timeout.
 */
#include "model/device_settings.h"

namespace corvane {
namespace {

constexpr uint8_t kReportIntervalOfOption[] = {kReportInterval125Hz, kReportInterval250Hz,
                                               kReportInterval500Hz, kReportInterval1000Hz};
constexpr uint8_t kTimeoutOfOption[] = {0, 20, 60};
constexpr int kReportRate1000Option = 3;

}  // namespace

int ReportRateOptionOf(uint8_t reportInterval) {
    for (int option = 0; option < 4; ++option)
        if (kReportIntervalOfOption[option] == reportInterval) return option;
    return kReportRate1000Option;
}

uint8_t ReportIntervalOfOption(int option) {
    return option >= 0 && option < 4 ? kReportIntervalOfOption[option] : kReportInterval1000Hz;
}

int AmbientLightOptionOf(uint8_t timeoutSeconds) {
    for (int option = 0; option < 3; ++option)
        if (kTimeoutOfOption[option] == timeoutSeconds) return option;
    return 0;
}

uint8_t AmbientLightTimeoutOfOption(int option) {
    return option >= 0 && option < 3 ? kTimeoutOfOption[option] : 0;
}

// Uses the same fallbacks as the option lookups, so forcing a value does not change which option
// is shown for it.
void ForceSettingsIntoRange(ProfileSettings& settings) {
    const uint8_t interval = settings.reportInterval;
    if (interval != kReportInterval500Hz && interval != kReportInterval250Hz &&
        interval != kReportInterval125Hz)
        settings.reportInterval = kReportInterval1000Hz;
    if (settings.ambientLightTimeout != 20 && settings.ambientLightTimeout != 60)
        settings.ambientLightTimeout = 0;
    if (settings.lightingMode != kLightingRipple) settings.lightingMode = kLightingSave;
}

// Zero already means 1000 Hz and no timeout, but as a lighting mode it means ripple, so the save
// mode has to be set explicitly.
ProfileSettings DefaultSettings() {
    ProfileSettings settings{};
    settings.lightingMode = kLightingSave;
    return settings;
}

}  // namespace corvane
