// What the main window offers its screens: its window and kit, the shared
// state, the keyboard, and the window's own acts that several screens ask
// for (showing and hiding, the confirmations and the keyboard notice, ending
// a recording or a test playback).
#pragma once

#include <windows.h>

#include "corvane_kit/paint_manager.h"
#include "ui/frame/profile_macros.h"
#include "ui/frame/window_state.h"
#include "ui/popups/popup_kinds.h"

namespace corvane {

class DeviceLibrary;
class FileDialogs;
class HostServices;
class ProfileWrites;

class MainFrame {
  public:
    virtual HWND Window() const = 0;
    virtual CPaintManagerUI& Kit() = 0;
    virtual WindowState& State() = 0;
    // The keyboard's device library; null while none is bound.
    virtual DeviceLibrary* Device() = 0;
    // The platform's message boxes and file dialogs (tests put their own).
    virtual HostServices& Host() = 0;
    virtual FileDialogs& Dialogs() = 0;
    // The macro page's side of showing a profile.
    virtual ProfileMacros& Macros() = 0;
    // The profile writes to the keyboard, and which profiles have changes not on it.
    virtual ProfileWrites& Writes() = 0;

    virtual void ShowAndActivate() = 0;
    virtual void HideToTray() = 0;
    // Centres the window in the work area (the kit's centring).
    virtual void CenterOnScreen() = 0;
    // Opens a confirmation or notice anchored to the named control, centred
    // over the window, unless an open popup blocks its kind; marks it open.
    virtual void OpenConfirmation(PopupKind kind, const wchar_t* anchorName) = 0;
    // The keyboard-not-detected notice, unless it is open already.
    virtual void OpenKeyboardNotDetected() = 0;
    // The version and link texts in the current language.
    virtual void ShowLanguageTexts() = 0;
    // The step list's writers beside the editor. A running test playback
    // ends at once (true when one was running); a running recording ends
    // as its stop button ends it.
    virtual bool EndReplay() = 0;
    virtual void EndRecording() = 0;

  protected:
    ~MainFrame() = default;
};

}  // namespace corvane
