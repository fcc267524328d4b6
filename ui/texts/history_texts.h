// Texts of the configuration history and of the one-file setup: undoing the
// last save of a profile, exporting and importing the whole setup, and a
// change refused because what the keyboard held could not be kept first, in
// the seven languages (index 0 English, 1 Traditional Chinese, 2 Simplified
// Chinese, 3 German, 4 Japanese, 5 Korean, 6 Russian).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

enum class HistoryText : uint8_t {
    kNotKept,           // a change refused: the history could not be written
    kKeyboardNotRead,   // a change refused: the keyboard did not return what it holds
    kUndoItem,          // the menu item and button
    kUndoQuestion,      // {1}: the profile
    kNothingToUndo,     // {1}: the profile
    kUndoNotReached,    // {1}: the profile; the keyboard holds what it held
    kFilesNotWritten,   // the keyboard took it, some program files were not written
    kExportItem,        // the menu item and button
    kImportItem,        // the menu item and button
    kExported,          // {1}: the file
    kExportNotWritten,  // {1}: the file
    kImportNotRead,     // {1}: the file
    kImportNotASetup,   // {1}: the file
    kImportNewer,       // {1}: the file
    kImportDamaged,     // {1}: the file
    kImportNotReached,  // the keyboard did not take the setup
    kImported,          // {1}: the file
    kSetupFileFilter,   // the file dialogs' filter
};

// The text in the language (English outside 0..6), with "{1}"
// replaced by what.
std::wstring HistoryTextOf(HistoryText text, uint8_t language, std::wstring_view what = {});

}  // namespace corvane
