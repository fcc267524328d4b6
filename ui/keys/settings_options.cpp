// The key page's settings: the current profile's report rate, ambient light
// time and lighting mode, and the two program options kept in "config.ini".
#include <iterator>

#include "model/device_settings.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "ui/keys/key_page.h"
#include "ui/keys/kit_controls.h"
#include "ui/keys/settings_option_names.h"

namespace corvane {
void KeyPage::AddSettingsRoutes(NotificationRoutes& routes) {
    // Each acts when its option became selected (the kit tells the deselected ones too).
    auto whenSelected = [](auto action) {
        return [action](TNotifyUI& msg) {
            if (IsSelectedOption(msg.pSender)) action();
        };
    };
    for (int option = 0; option < 3; ++option) {
        routes.Add(L"selectchanged", kAmbientOptions[option],
                   whenSelected([this, option] { OnAmbientLight(option); }));
    }
    routes.Add(L"selectchanged", kRippleModeOption,
               whenSelected([this] { OnLightingMode(kLightingRipple); }));
    routes.Add(L"selectchanged", kSaveModeOption, whenSelected([this] { OnLightingMode(kLightingSave); }));
    for (int option = 0; option < 4; ++option) {
        routes.Add(L"selectchanged", kReportRateOptions[option],
                   whenSelected([this, option] { OnReportRate(option); }));
    }
    for (const wchar_t* name : {kProfileDisplayOption, kStayResidentOption}) {
        routes.Add(L"selectchanged", name, [this](TNotifyUI&) { OnProgramOption(); });
    }
}

void KeyPage::OnAmbientLight(int option) {
    ProfileSettings& settings = frame_.State().Data().profiles[frame_.State().CurrentProfile()].settings;
    settings.ambientLightTimeout = AmbientLightTimeoutOfOption(option);
    const bool enabled = settings.ambientLightTimeout != 0;
    ApplyLightingLook(enabled);
    if (enabled && !IsSelectedOption(Find(kRippleModeOption)) && !IsSelectedOption(Find(kSaveModeOption))) {
        SelectQuietly(Find(kRippleModeOption), true);
        settings.lightingMode = kLightingRipple;
    }
}

void KeyPage::OnLightingMode(uint8_t mode) {
    frame_.State().Data().profiles[frame_.State().CurrentProfile()].settings.lightingMode = mode;
}

// The choice is kept twice: as an interval in the profile and as an index in the program options,
// from which KeyboardLink::ShowOptions checks the box. Option 3, 1000 Hz, gives index 3.
void KeyPage::OnReportRate(int option) {
    frame_.State().Data().profiles[frame_.State().CurrentProfile()].settings.reportInterval =
        ReportIntervalOfOption(option);
    frame_.State().Options().reportRateIndex = static_cast<uint8_t>(option);
}

void KeyPage::ShowProgramOptions() {
    const ProgramOptions& options = frame_.State().Options();
    SelectQuietly(Find(kProfileDisplayOption), options.displayOption == 1);
    SelectQuietly(Find(kStayResidentOption), options.stayResident == 1);
    for (size_t option = 0; option < std::size(kReportRateOptions); ++option) {
        SelectQuietly(Find(kReportRateOptions[option]), option == options.reportRateIndex);
    }
}

void KeyPage::OnProgramOption() {
    ProgramOptions& options = frame_.State().Options();
    options.displayOption = IsSelectedOption(Find(kProfileDisplayOption)) ? 1 : 0;
    options.stayResident = IsSelectedOption(Find(kStayResidentOption)) ? 1 : 0;
    SettingsStore(ProgramFolder()).WriteProgramOptions(options);
}

}  // namespace corvane
