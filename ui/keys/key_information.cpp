/*
 * Turns a key's record into the text and picture strings of the information panel. DescribeKey
 * picks a builder by the record's kind, after a model function has decoded the record into that
 * kind's fields. Nothing is kept between calls. Key names are read from the key table at each
 * call, so a table relabelled for another layout changes the text without any change to the
 * record.
 */
#include "ui/keys/key_information.h"

#include <string_view>

#include "model/key_assignment.h"
#include "model/multimedia_functions.h"
#include "model/text_field.h"
#include "storage/wide_text.h"
#include "ui/keys/key_capture.h"
#include "ui/texts/language_texts.h"

namespace corvane {
namespace {

constexpr const wchar_t* kArrow = L"file='KeyLeftArrow.bmp' mask='0xff000000' ";
constexpr uint8_t kPageUpKey = 0x21, kPageDownKey = 0x22;
// Languages whose PageUp and PageDown texts name the keys' other use.
constexpr uint8_t kLanguagesWithSixKeyNote = 3;

// Matches only the generic codes: a table slot holding a hand-specific code such as 0xA1 (right
// Shift) does not count as a modifier here.
bool IsModifierKey(uint8_t virtualKey) {
    return virtualKey == 0x10 || virtualKey == 0x11 || virtualKey == 0x12;
}

KeyInformation SingleKey(const KeyTable& table, const KeyCombination& combination) {
    const uint8_t target = combination.targetSlot;
    std::wstring text = ModifierPrefix(static_cast<uint8_t>(combination.modifiers));
    // The range test must come first, as the slot comes from the record and indexes the table. A
    // modifier as target adds no name, which leaves just the prefix, such as "Ctrl+".
    if (target < kSlotCount && !IsModifierKey(table[target].virtualKey))
        text += WideOf(TextOf(table[target].name));
    // The key panel's other icons belong to the kind shown before.
    return {text, L"file='SingleKey.bmp' mask='0xffffffff' ", kNoMainIcon, kArrow};
}

KeyInformation Multimedia(const MultimediaFunctionKey& key, uint8_t language) {
    std::wstring text;
    // Only function numbers below the limit index the language texts; a higher one shows the text
    // carried in its record.
    if (key.function < kNamedMultimediaFunctions) {
        text = std::wstring(LanguageText(kMultimediaTexts, language, key.function)) +
               LanguageText(kKeyWordText, language);
    } else {
        text = WideOf(key.text);
    }
    return {text, L"file='SwitchKey.bmp' mask='0xffffffff' ", kNoIcon, kArrow};
}

// Null for a play mode without a picture; the caller must test for it before using the result.
const wchar_t* PlayModeIcon(uint16_t playMode) {
    switch (playMode) {
        case kPlayOnce:
            return L"file='Play1KeyClick.bmp' mask='0xffffffff' ";
        case kPlayTimes:
            return L"file='PlayNKeyClick.bmp' mask='0xffffffff' ";
        case kPlayWhileHeld:
            return L"file='PlayUntilReleasedKeyClick.bmp' mask='0xffffffff' ";
        case kPlayToggle:
            return L"file='PlayUntilPressDownClick.bmp' mask='0xffffffff' ";
        default:
            return nullptr;
    }
}

KeyInformation Macro(const MacroCall& call) {
    std::wstring text = WideOf(call.name);
    // The count is shown for this mode only: a macro "Jump" with count 5 reads "Jump + 5".
    if (call.playMode == kPlayTimes) text += L" + " + std::to_wstring(call.repeatCount);
    KeyInformation info{text, std::nullopt, L"file='MacroKey.bmp' mask='0xffffffff' ", kArrow};
    if (const wchar_t* icon = PlayModeIcon(call.playMode)) {
        info.mainIcon = icon;
    } else {
        info.extraIcon = kNoMainIcon;
    }
    return info;
}

KeyInformation LaunchProgram(const ProgramLaunch& launch) {
    std::wstring path = WideOf(launch.path);
    // For C:\Tools\edit.exe the last backslash is at index 8, so nine characters go and "edit.exe"
    // stays.
    const std::size_t slash = path.rfind(L'\\');
    // A path without folder is shown whole.
    if (slash != std::wstring::npos) path.erase(0, slash + 1);
    return {path, L"file='ActionKey.bmp' mask='0xffffffff' ", kNoIcon, kArrow};
}

KeyInformation DefaultFunction(const KeyTable& table, uint8_t key, uint8_t language) {
    std::wstring text = key < kSlotCount ? WideOf(TextOf(table[key].name)) : std::wstring();
    // A key outside the table gets code 0, which matches neither page key, so its text stays
    // empty.
    const uint8_t virtualKey = key < kSlotCount ? table[key].virtualKey : 0;
    if ((virtualKey == kPageUpKey || virtualKey == kPageDownKey) && language < kLanguagesWithSixKeyNote) {
        text += L"(6nKey)";
    }
    return {text, L"file='DefaultKey.bmp' mask='0xffffffff' ", kNoIcon, kArrow};
}

}  // namespace

KeyInformation DescribeKey(const KeyTable& table, uint8_t key, const KeyRecord& record, uint8_t language) {
    switch (record.kind) {
        case kKindSingleKey:
            return SingleKey(table, KeyCombinationOf(record));
        case kKindMultimedia:
            return Multimedia(MultimediaFunctionKeyOf(record), language);
        case kKindMacro:
            return Macro(MacroCallOf(record));
        case kKindLaunchProgram:
            return LaunchProgram(ProgramLaunchOf(record));
        case kKindDisabled:
            return {L"", L"file='StopKey.bmp' mask='0xffffffff' ", kNoIcon, kNoIcon};
        // Kinds without a case of their own are described as the key's default function too.
        default:
            return DefaultFunction(table, key, language);
    }
}

}  // namespace corvane
