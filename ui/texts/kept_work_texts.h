// Texts about the user's work the keyboard cannot keep: what a read-back
// found missing or different in the program's files, the limit of macro
// keys, and a macro call without macros. Seven languages (index 0 English,
// 1 Traditional Chinese, 2 Simplified Chinese, 3 German, 4 Japanese,
// 5 Korean, 6 Russian); a language index outside 0..6 gives English.
#pragma once

#include "ui/texts/filled_text.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane {

enum class KeptWorkText : uint8_t {
    // {1} profile number, {2} key names, {3} the profile file's name.
    kLaunchFileMissing,
    kLaunchNotInFile,
    // {1} profile number, {2} macro names.
    kMacroChangedOnKeyboard,
    // {1} profile number, {2} key names.
    kMacroKeysPastLimit,
    // {1} profile number, {2} macro names.
    kMacrosLeftOut,
    // A key given a macro while ten keys of the profile call one.
    kMacroKeyLimit,
    // OK in the play-option popup while the profile has no macro.
    kNoMacroToCall,
    // The parts module's assignments could not be written to the program's files.
    kPartsNotSaved,
};

const wchar_t* KeptWorkTextOf(KeptWorkText text, uint8_t language);

}  // namespace corvane
