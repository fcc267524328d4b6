// Texts of the macro editor's warnings, in the seven languages: a text that
// cannot be typed, keys a macro leaves held, limits of the keyboard's macro
// memory and of its delays, macros no key calls. Each text's {1}, {2}, ...
// are filled in by FillIn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/texts/filled_text.h"

namespace corvane {

enum class MacroWarning : uint8_t {
    kTypeTextMenuItem,     // the step list menu's item
    kUntypableCharacters,  // {1} layout name, {2} the characters
    kTextTooLong,          // {1} characters that fit, {2} characters typed
    kKeysLeftHeld,         // {1} keys with their rows: the macro page's warning line
    kAddReleasesQuestion,  // {1} macro name, {2} keys with their rows
    kPastPlayedSteps,      // {1} the macro's step count
    kTenthMacroKey,        // {1} profile number
    kDelayRounded,         // {1} delay typed in ms, {2} the delay stored, in seconds
    kMacrosOnNoKey,        // {1} the macros' names
    kHeldKeyRow,           // {1} key name, {2} row number: one item of a list of held keys
    kLayoutUs,
    kLayoutGerman,
    kLayoutJapanese,
};

// The text in the language (English for an index outside 0..6).
std::wstring MacroWarningText(MacroWarning warning, uint8_t language);

}  // namespace corvane
