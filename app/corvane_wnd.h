// The main window object: one for the life of the process, a member of the
// application object. A frameless kit window composed from layout 162. It is
// the frame of the program's screens: it answers the raw window messages,
// keeps clicks and notifications away while the window is blocked (no
// keyboard, an open popup, a recording), and routes every notification
// through one table that the screens fill. The screens keep their own state;
// what they share is the window state. What one screen raises and another
// answers, and which timer runs what, is wired in window_host.cpp alone.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "corvane_kit/paint_manager.h"
#include "corvane_kit/window.h"
#include "platform/file_dialogs.h"
#include "platform/raw_input_reader.h"
#include "platform/run_command_line.h"
#include "ui/auto/auto_profiles.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/notification_routes.h"
#include "ui/frame/handler_table.h"
#include "ui/frame/window_ids.h"
#include "ui/frame/window_state.h"
#include "platform/host_shell.h"
#include "ui/keys/key_page.h"
#include "ui/link/keyboard_link.h"
#include "ui/macros/macro_page.h"
#include "ui/parts/parts_screen.h"
#include "ui/playback/macro_playback.h"
#include "ui/profile_display/tray_tip_message_dlg.h"
#include "ui/recorder/macro_recorder.h"
#include "ui/save/profile_writes.h"
#include "ui/save/setup_history.h"
#include "ui/support/support_page.h"
#include "ui/tray/tray_controller.h"
#include "win/scoped_win.h"

class CTabLayoutUI;

namespace corvane {

// The main window's class name; a second instance looks for it.
constexpr const wchar_t* kMainWindowClass = L"KBUIMainFrame";

class CCorvaneSEWnd final : public CWindowWnd, public INotifyUI, public MainFrame {
  public:
    // shell is where the tray icon goes: the system's notification area but in tests.
    explicit CCorvaneSEWnd(NotifyAreaShell& shell = SystemNotifyArea());
    ~CCorvaneSEWnd() override;

    // The library the window talks to the keyboard through; set at start.
    void SetDeviceLibrary(DeviceLibrary* library) { library_ = library; }
    // What starts the support links' command lines; the platform's by default.
    void SetCommandLineRunner(CommandLineRunner* runner);
    // What carries out the keys' host actions; the platform's by default.
    void SetHostShell(HostShell* shell);
    // What shows message boxes (also those of applying a profile) and file
    // dialogs; the platform's by default.
    void SetHostServices(HostServices* host);
    void SetFileDialogs(FileDialogs* dialogs);
    // Where the recorder reads raw input; the platform by default.
    void SetRawInputReader(RawInputReader* reader);
    // Where the logon task of starting with Windows goes; the system's Task
    // Scheduler by default.
    void SetLogonTasks(LogonTasks* tasks);
    // What the recorder measures delays with; the performance counter by default.
    void SetRecorderClock(RecorderClock& clock) { recorder_.SetClock(clock); }
    // How the macro test playback pauses; the system's timed wait by default.
    void SetReplayWait(ReplayWait& wait) { playback_.SetWait(wait); }

    CPaintManagerUI& PaintManager() { return paintManager_; }
    PartsScreen& Parts() { return parts_; }

    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void Notify(TNotifyUI& msg) override;

    // What the screens are offered.
    HWND Window() const override { return m_hWnd; }
    CPaintManagerUI& Kit() override { return paintManager_; }
    WindowState& State() override { return state_; }
    DeviceLibrary* Device() override { return library_; }
    HostServices& Host() override { return *host_; }
    FileDialogs& Dialogs() override { return *dialogs_; }
    ProfileMacros& Macros() override { return macroPage_; }
    ProfileWrites& Writes() override { return writes_; }
    void ShowAndActivate() override;
    void HideToTray() override;
    void CenterOnScreen() override { CenterWindow(); }
    void OpenConfirmation(PopupKind kind, const wchar_t* anchorName) override;
    void OpenKeyboardNotDetected() override;
    void ShowLanguageTexts() override { SetLanguageTexts(); }
    bool EndReplay() override { return playback_.End(); }
    void EndRecording() override { recorder_.EndRecording(); }

    KeyPage& Keys() { return keyPage_; }
    const MacroPlayback& Playback() const { return playback_; }
    AutoProfiles& Automatic() { return autoProfiles_; }

  protected:
    const wchar_t* GetWindowClassName() const override { return kMainWindowClass; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    // The object belongs to the application object: nothing to free.
    void OnFinalMessage(HWND) override {}

  private:
    // Creation: shape, paint manager, layout 162 and the window-init.
    void Compose();
    void InitWindow();
    void AddRoutes();
    // The language's default font from the fonts of the main layout.
    void ApplyDefaultFont();
    // The command and multimedia combos in the current language; stores the language.
    void FillCombos();
    // Version labels and links in the current language.
    void SetLanguageTexts();
    // The language combo's choice: skin folder, and when it changed, texts and pictures.
    void ChangeLanguage(int selected);
    // True when a left press (or double click) must not reach the controls.
    bool SwallowsPress(LPARAM lParam);
    // The same gate for Space or Enter on the focused control.
    bool SwallowsActivation();
    LRESULT CaptionHitTest(LPARAM lParam);
    // The host: who answers each screen's events, and the timers with their handlers.
    void WireScreens();
    void AddTimers();
    void AddCommands();
    // The tray menu's commands, each handed to the screen it is for.
    void AddTrayIcon();
    // Raw mouse and keyboard input reaches the window also while another one has the focus.
    void RegisterRawInput();
    POINT ClientOriginOnScreen() const;
    // The window's shape: the mask picture's at the window's scale.
    void ShapeToMask();
    void SwitchTab(Tab tab);

    // The gate of the kit's notifications; answered is the popup kind the
    // notification answers, or null.
    bool PassesGate(const TNotifyUI& msg, const PopupFacts* answered);
    void Quit();
    // Every way out of the program that is not the stay-resident hiding:
    // with changes that are not on the keyboard it asks first (Save,
    // Discard, Cancel), otherwise it asks what it asked before (or nothing).
    void LeaveProgram(bool confirmWithoutChanges, const wchar_t* anchorName);
    void OpenUnsavedQuestion(const wchar_t* anchorName);
    // Steps of the destruction that tell the keyboard the program is gone.
    void Shutdown();

    CPaintManagerUI paintManager_;
    WindowState state_;
    NotificationRoutes routes_;
    HandlerTable timers_;
    // The tray menu's commands.
    HandlerTable commands_;
    DeviceLibrary* library_ = nullptr;
    Win32CommandLineRunner platformRunner_;
    Win32FileDialogs platformDialogs_;
    HostServices* host_;
    FileDialogs* dialogs_ = &platformDialogs_;
    TrayController tray_;
    CTrayTipMessageDlg profileDisplay_;
    Win32HostShell platformShell_;
    SupportPage supportPage_;
    KeyPage keyPage_;
    MacroPage macroPage_;
    MacroRecorder recorder_;
    MacroPlayback playback_;
    Win32RawInputReader platformRawInput_;
    ProfileWrites writes_;
    KeyboardLink link_;
    SetupHistory setupHistory_;
    PartsScreen parts_;
    AutoProfiles autoProfiles_;
    CTabLayoutUI* tabs_ = nullptr;
};

}  // namespace corvane
