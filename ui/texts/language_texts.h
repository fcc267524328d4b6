// The language text table: every translated text of the windows, pages,
// combos, menus and popups in the seven languages (language index 0
// English, 1 Traditional Chinese, 2 Simplified Chinese, 3 German,
// 4 Japanese, 5 Korean, 6 Russian).
//
// A group of N items is seven consecutive blocks of N entries, one block
// per language: entry = group start + language * N + item. A single text is
// a group of one item, seven entries in language order. Texts keep their
// leading and trailing blanks; they are shown as they stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace corvane {

inline constexpr std::size_t kLanguageCount = 7;

// The languages by their index, as LanguageIndex() and the language combo number them.
namespace languages {
inline constexpr uint8_t kEnglish = 0;
inline constexpr uint8_t kTraditionalChinese = 1;
inline constexpr uint8_t kSimplifiedChinese = 2;
inline constexpr uint8_t kGerman = 3;
inline constexpr uint8_t kJapanese = 4;
inline constexpr uint8_t kKorean = 5;
inline constexpr uint8_t kRussian = 6;
}  // namespace languages
inline constexpr std::size_t kLanguageTextCount = 476;

struct TextGroup {
    uint16_t start;  // first entry
    uint16_t items;  // texts per language
};

// Names of the languages, as the language combo lists them.
inline constexpr TextGroup kLanguageNames{0, 1};
// Direction of a key-up step in the macro list.
inline constexpr TextGroup kKeyUpText{7, 1};
// Direction of a key-down step in the macro list.
inline constexpr TextGroup kKeyDownText{14, 1};
// Label of a macro step whose key is not in the key table.
inline constexpr TextGroup kUnknownKeyText{21, 1};
// Follows the seconds of a delay step.
inline constexpr TextGroup kSecondsDelayText{28, 1};
// Follows a multimedia function name in key texts.
inline constexpr TextGroup kKeyWordText{35, 1};
// Items of the basic command combo.
inline constexpr TextGroup kBasicCommandTexts{42, 9};
// Title of the single-key popup.
inline constexpr TextGroup kSingleKeySettingTitle{105, 1};
// Items of the additional command combo.
inline constexpr TextGroup kAdditionalCommandTexts{112, 8};
// Items of the multimedia function combo, by function number.
inline constexpr TextGroup kMultimediaTexts{168, 16};
// Prompt of the single-key popup.
inline constexpr TextGroup kSingleKeyPrompt{280, 1};
// Title of a macro key setting.
inline constexpr TextGroup kMacroKeySettingTitle{287, 1};
// Prompt to choose a macro.
inline constexpr TextGroup kSelectMacroKeyText{294, 1};
// Label of the play options.
inline constexpr TextGroup kPlayOptionText{301, 1};
// Label of the repeat count.
inline constexpr TextGroup kDefineNTimesText{308, 1};
// Title of the popup that edits a key step.
inline constexpr TextGroup kKeyStepEditTitle{315, 1};
// Title of the popup that edits a delay step.
inline constexpr TextGroup kDelayStepEditTitle{322, 1};
// Prompt of the delay step popup.
inline constexpr TextGroup kDelayPrompt{329, 1};
// Tooltip of the tray icon.
inline constexpr TextGroup kTrayTooltipText{336, 1};
// Tray menu item that closes the program.
inline constexpr TextGroup kTrayCloseItem{343, 1};
// Tray menu profile items, followed by the profile number.
inline constexpr TextGroup kTrayProfilePrefix{350, 1};
// Tray menu item that shows the window.
inline constexpr TextGroup kTrayShowItem{357, 1};
// Tooltip of the command combos.
inline constexpr TextGroup kPleaseSelectText{364, 1};
// Precedes the program version.
inline constexpr TextGroup kProgramVersionPrefix{371, 1};
// Items of the macro list context menu: insert delay, edit, delete.
inline constexpr TextGroup kStepMenuTexts{378, 3};
// Precedes the firmware version.
inline constexpr TextGroup kFirmwareVersionPrefix{399, 1};
// The maker's software-update page.
inline constexpr TextGroup kSoftwareUpdateAddress{406, 1};
// The maker's firmware-update page.
inline constexpr TextGroup kFirmwareUpdateAddress{413, 1};
// The maker's web site.
inline constexpr TextGroup kWebSiteAddress{420, 1};
// The maker's social-network page.
inline constexpr TextGroup kSocialNetworkAddress{427, 1};
// Play mode 1.
inline constexpr TextGroup kPlayOnceText{434, 1};
// Play mode 2.
inline constexpr TextGroup kPlayNTimesText{441, 1};
// Play mode 3.
inline constexpr TextGroup kPlayWhilePressedText{448, 1};
// Play mode 4.
inline constexpr TextGroup kToggleContinuousPlayText{455, 1};
// Label of the repeat count edit.
inline constexpr TextGroup kDefineNText{462, 1};
// Asks for a repeat count in range.
inline constexpr TextGroup kNumericRangeNotice{469, 1};

// Every group, in table order.
std::span<const TextGroup> LanguageTextGroups();

// One entry of the table; "" past its end.
const wchar_t* LanguageTextEntry(std::size_t entry);

// The texts of a group in one language, in item order. A language index
// outside 0..6 reads the English texts.
std::span<const wchar_t* const> LanguageTextItems(TextGroup group, uint8_t language);

// Item `item` of a group in one language; "" for an item past the group's
// end. A language index outside 0..6 reads the English text.
const wchar_t* LanguageText(TextGroup group, uint8_t language, std::size_t item = 0);

}  // namespace corvane
