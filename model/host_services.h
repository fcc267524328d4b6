// What the parts of the program that talk to the user ask of the host: the
// notices they show and the pauses the keyboard needs. The program's own is
// the platform's; tests record both.
#pragma once

#include "model/keyboard_pauses.h"

namespace corvane {

class HostServices : public KeyboardPauses {
  public:
    // A message box without owner, one OK button.
    virtual void ShowNotice(const wchar_t* text, const wchar_t* caption) = 0;
    // The same with the information icon.
    virtual void ShowInformationNotice(const wchar_t* text, const wchar_t* caption) {
        ShowNotice(text, caption);
    }
    // The same with the warning icon.
    virtual void ShowWarningNotice(const wchar_t* text, const wchar_t* caption) { ShowNotice(text, caption); }
    // A message box owned by the program's main window (it stays above the
    // window and keeps it from taking input until answered), one OK button.
    virtual void ShowOwnedNotice(const wchar_t* text, const wchar_t* caption) { ShowNotice(text, caption); }
    // A question owned by the main window with Yes and No; true for Yes.
    // A host that cannot ask answers No, which changes nothing.
    virtual bool AskYesNo(const wchar_t* text, const wchar_t* caption) {
        ShowNotice(text, caption);
        return false;
    }
};

}  // namespace corvane
