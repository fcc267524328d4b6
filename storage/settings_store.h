// The program's settings files: "config.ini" (section "Configuration
// Option"), read and written, and "profile\AllProfile" (section "profile
// list"), only read. Values are written as at least two decimal digits
// ("%2.2d") and read as integers with default 0, through the platform's
// private-profile functions; missing files, sections and keys read as 0.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// Program-wide options that survive a restart.
struct ProgramOptions {
    uint8_t reportRateIndex = 0;  // 0 125 Hz, 1 250 Hz, 2 500 Hz, 3 1000 Hz
    uint8_t displayOption = 0;    // 1: show the profile display on profile changes
    uint8_t stayResident = 0;     // 1: closing the window keeps the program in the tray
};

class SettingsStore {
  public:
    // programFolder ends with a backslash.
    explicit SettingsStore(std::wstring programFolder);

    std::wstring ConfigPath() const;       // program folder + "config.ini"
    std::wstring ProfileListPath() const;  // program folder + "profile\AllProfile"

    // "lang"
    uint32_t ReadLanguage() const;
    void WriteLanguage(uint8_t languageIndex) const;

    // "layout": the keyboard layout choice (storage/program_state.h); a
    // value of no choice reads as 0, the language's layout.
    uint8_t ReadLayoutChoice() const;
    void WriteLayoutChoice(uint8_t choice) const;

    // "profile": the current profile counted from 0.
    uint32_t ReadLastProfile() const;
    void WriteLastProfile(uint8_t profile) const;

    // "tsr" then "osd".
    void WriteProgramOptions(const ProgramOptions& options) const;
    void ReadProgramOptions(ProgramOptions& options) const;

    // Reads "profile_selected", "usb_rate", "enable_osd", "enable_tsr" of the
    // profile list, in that order, with their effects on the current profile
    // and the options.
    void ReadProfileListSettings(uint8_t& currentProfile, ProgramOptions& options) const;

    // "hide_icon" of the profile list.
    uint32_t ReadHideIcon() const;

  private:
    std::wstring folder_;
};

}  // namespace corvane
