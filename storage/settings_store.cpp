/*
 * Maps the program's options to keys of two INI files below one folder. Each call builds the file
 * path again and goes through ReadInteger or WriteTwoDigits; only the folder is kept in the
 * object, so no option is cached here. The readers narrow or range-check what they find before it
 * reaches byte-sized fields, since a file edited by hand can hold numbers of other sizes.
 */
#include "storage/settings_store.h"

#include <windows.h>

#include <cwchar>

namespace corvane {
namespace {

constexpr const wchar_t* kConfigSection = L"Configuration Option";
constexpr const wchar_t* kProfileListSection = L"profile list";
constexpr uint32_t kLastLayoutChoice = 3;

// The file needs a full path, because the platform looks for a bare file name in the Windows
// folder.
uint32_t ReadInteger(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
    return GetPrivateProfileIntW(section, key, 0, file.c_str());
}

// 7 is written as "07" and 255 as "255"; the buffer has room for the ten digits of the largest
// 32-bit value.
void WriteTwoDigits(const std::wstring& file, const wchar_t* section, const wchar_t* key, uint32_t value) {
    wchar_t text[16];
    swprintf(text, 16, L"%2.2u", value);
    WritePrivateProfileStringW(section, key, text, file.c_str());
}

// Keeps the value modulo 256: 257 becomes 1.
uint8_t LowByte(uint32_t value) {
    return static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

SettingsStore::SettingsStore(std::wstring programFolder) : folder_(std::move(programFolder)) {}

std::wstring SettingsStore::ConfigPath() const {
    return folder_ + L"config.ini";
}

std::wstring SettingsStore::ProfileListPath() const {
    return folder_ + L"profile\\AllProfile";
}

uint32_t SettingsStore::ReadLanguage() const {
    return ReadInteger(ConfigPath(), kConfigSection, L"lang");
}

void SettingsStore::WriteLanguage(uint8_t languageIndex) const {
    WriteTwoDigits(ConfigPath(), kConfigSection, L"lang", languageIndex);
}

// The range is checked on the full number, before narrowing: 257 gives 0 here, while its low byte
// alone would pass as choice 1.
uint8_t SettingsStore::ReadLayoutChoice() const {
    const uint32_t choice = ReadInteger(ConfigPath(), kConfigSection, L"layout");
    return choice <= kLastLayoutChoice ? LowByte(choice) : 0;
}

void SettingsStore::WriteLayoutChoice(uint8_t choice) const {
    WriteTwoDigits(ConfigPath(), kConfigSection, L"layout", choice);
}

uint32_t SettingsStore::ReadLastProfile() const {
    return ReadInteger(ConfigPath(), kConfigSection, L"profile");
}

void SettingsStore::WriteLastProfile(uint8_t profile) const {
    WriteTwoDigits(ConfigPath(), kConfigSection, L"profile", profile);
}

void SettingsStore::WriteProgramOptions(const ProgramOptions& options) const {
    WriteTwoDigits(ConfigPath(), kConfigSection, L"tsr", options.stayResident);
    WriteTwoDigits(ConfigPath(), kConfigSection, L"osd", options.displayOption);
}

// Leaves reportRateIndex as the caller had it, since config.ini is given no key for it.
void SettingsStore::ReadProgramOptions(ProgramOptions& options) const {
    options.stayResident = LowByte(ReadInteger(ConfigPath(), kConfigSection, L"tsr"));
    options.displayOption = LowByte(ReadInteger(ConfigPath(), kConfigSection, L"osd"));
}

void SettingsStore::ReadProfileListSettings(uint8_t& currentProfile, ProgramOptions& options) const {
    const std::wstring file = ProfileListPath();
    const uint32_t selected = ReadInteger(file, kProfileListSection, L"profile_selected");
    // The file counts profiles from 1: 3 becomes 2. A 0, which a missing key also gives, must not
    // be decremented, as the unsigned subtraction would wrap round to 255.
    currentProfile = selected > 0 ? LowByte(selected - 1) : 0;
    const uint32_t rate = ReadInteger(file, kProfileListSection, L"usb_rate");
    // Rates past the last index, 3, fall back to 0.
    options.reportRateIndex = rate < 4 ? LowByte(rate) : 0;
    options.displayOption = LowByte(ReadInteger(file, kProfileListSection, L"enable_osd"));
    options.stayResident = LowByte(ReadInteger(file, kProfileListSection, L"enable_tsr"));
}

uint32_t SettingsStore::ReadHideIcon() const {
    return ReadInteger(ProfileListPath(), kProfileListSection, L"hide_icon");
}

}  // namespace corvane
