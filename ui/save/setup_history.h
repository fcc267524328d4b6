// The window's side of the configuration history and of the one-file
// setup: "Undo last save" of the profile on show, and the export and import
// of the whole setup (the four profiles, their macros and the program's
// files). Each change keeps what the keyboard held in the history first and
// is put onto the keyboard all-or-nothing, on the writer's thread like a
// save; then the window reads the keyboard back, so it shows what the
// keyboard holds. Every outcome but a plain undo is told in words.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_dialogs.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/screen_event.h"

namespace corvane {

// What an undo or an import on the writer's thread came to.
enum class ChangeOutcome { kKeyboardNotRead, kNotKept, kRefused, kFilesNotWritten, kDone };

class SetupHistory {
  public:
    explicit SetupHistory(MainFrame& frame) : frame_(frame) {}

    // The keyboard took a change of its setup: what the window shows is to be read from it again.
    ScreenEvent<> SetupChanged;

    // Asks, then puts the current profile back as it was before its last
    // save or default that no undo has taken back yet.
    void UndoLastSave();
    // Asks for a file, then writes the whole setup into it.
    void ExportSetup();
    // Asks for a file; a damaged or newer one is refused and nothing changes.
    void ImportSetup();

  private:
    // The file dialog of setup files, for export and import alike.
    FileDialogRequest SetupFileRequest(uint8_t language) const;
    // False, and told when no keyboard is there, when nothing can start now.
    bool CanStart();
    void Tell(const std::wstring& text);
    // What came of an undo or an import, told; notReached is the words for a
    // keyboard that refused it. The window reads the keyboard again after
    // every change the keyboard took.
    void TellOutcome(ChangeOutcome outcome, const std::wstring& notReached, uint8_t language);

    MainFrame& frame_;
};

}  // namespace corvane
