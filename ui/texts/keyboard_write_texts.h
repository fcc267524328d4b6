// Texts of writing to the keyboard and of leaving with changes that are not
// on it: what did not happen and what is kept, the question before closing,
// and the progress of a long write, in the seven languages (index 0
// English, 1 Traditional Chinese, 2 Simplified Chinese, 3 German,
// 4 Japanese, 5 Korean, 6 Russian).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

enum class WriteText : uint8_t {
    kSaveNotReached,       // a save that did not reach the keyboard; {n}: the profile
    kDefaultNotReached,    // a reset to the defaults that did not reach it; {n}: the profile
    kSwitchNotReached,     // a profile switch that did not reach the keyboard; {n}: the profile
    kReadBackFailed,       // a profile that could not be read back, the window's copy kept; {n}
    kReadBackFailedMany,   // the same of several profiles
    kNeverRead,            // a save refused: the profile was never read from this keyboard; {n}
    kChangesReplaced,      // unsaved changes replaced by what a replugged keyboard holds; {n}
    kChangesReplacedMany,  // the same of several profiles
    kMacroFilesNotSaved,   // the macro library's files could not be written
    kExportNotWritten,     // an export that could not be written
    kUnsavedTitle,         // title of the question before closing
    kUnsavedQuestion,      // the question; {n}: the profiles with changes
    kUnsavedQuestionMany,  // the same of several profiles
    kSaveButton,
    kDiscardButton,
    kCancelButton,
    kWritingTitle,  // the progress of a write
    kReadingTitle,  // the progress of a read-back
    kSecondsLeft,   // {n}: whole seconds still to wait
    kSaveBusy,      // a save not sent: another program kept the keyboard; {n}: the profile
    kDefaultBusy,   // the same of a reset to the defaults
};

// The text in the language (English outside 0..6), with every "{n}"
// replaced by what.
std::wstring WriteTextOf(WriteText text, uint8_t language, std::wstring_view what = {});

// "1", "1, 3", ... of profile numbers 1..4 in a mask (bit p for profile p + 1).
std::wstring ProfileNumbers(uint8_t profileMask);

// A text that names profiles (kReadBackFailed, kChangesReplaced,
// kUnsavedQuestion) with the profiles of the mask: its "Many" form, which
// follows it, when the mask names more than one.
std::wstring ProfilesTextOf(WriteText one, uint8_t language, uint8_t profileMask);

}  // namespace corvane
