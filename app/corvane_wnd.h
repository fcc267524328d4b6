// The main window object: one for the life of the process, a member of the
// application object. A frameless kit window composed from layout 162; it
// owns the state the main window's handlers share, answers the raw window
// messages and receives the kit's notifications.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "corvane_kit/paint_manager.h"
#include "corvane_kit/window.h"
#include "device/run_command_line.h"
#include "storage/settings_store.h"
#include "ui/notify/tray_controller.h"
#include "ui/notify/tray_tip_message_dlg.h"

class CControlUI;
class CTabLayoutUI;

namespace corvane {

class DeviceLibrary;

// The show request a second instance sends (WM_USER + 103).
constexpr UINT kShowWindowMessage = WM_USER + 103;
// The main window's class name; a second instance looks for it.
constexpr const wchar_t* kMainWindowClass = L"KBUIMainFrame";

class CCorvaneSEWnd final : public CWindowWnd, public INotifyUI {
  public:
    CCorvaneSEWnd() = default;
    ~CCorvaneSEWnd() override;

    // The library the window talks to the keyboard through; set at start.
    void SetDeviceLibrary(DeviceLibrary* library) { library_ = library; }
    // What starts the support links' command lines; the platform's by default.
    void SetCommandLineRunner(CommandLineRunner* runner) { runner_ = runner; }

    CPaintManagerUI& PaintManager() { return paintManager_; }

    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void Notify(TNotifyUI& msg) override;

    // Shared state (see the handlers that own each field).
    uint8_t currentTab = 0;
    uint8_t currentProfile = 0;
    uint32_t popupMask = 0;
    uint8_t noDevice = 0;
    uint8_t windowShown = 1;
    uint8_t partsAbsent = 1;
    uint8_t recordingState = 0;
    std::array<uint8_t, 6> guiState{};
    // Report rate, profile display and stay-resident options.
    ProgramOptions options;
    // Created by the window-init, each initially signalled: the first
    // auto-reset, the others manual-reset. The third wakes the macro test
    // playback, the fourth the special-key listener.
    std::array<HANDLE, 4> events{};
    // Performance-counter ticks per second, for the recorder's time stamps.
    LARGE_INTEGER counterFrequency{};

  protected:
    const wchar_t* GetWindowClassName() const override { return kMainWindowClass; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    // The object belongs to the application object: nothing to free.
    void OnFinalMessage(HWND) override {}

  private:
    // Creation: shape, paint manager, layout 162 and the window-init.
    void Compose();
    void InitWindow();
    // The language's default font from the fonts of the main layout.
    void ApplyDefaultFont();
    // The command and multimedia combos in the current language; stores the language.
    void FillCombos();
    // Version and link labels in the current language.
    void SetLanguageTexts();
    // The language combo's choice: skin folder, and when it changed, texts and pictures.
    void ChangeLanguage(int selected);
    // True when a left press must not reach the controls.
    bool SwallowsPress(LPARAM lParam);
    LRESULT CaptionHitTest(LPARAM lParam);
    void OnCommand(WORD id);
    void OnTimer(UINT_PTR id);
    // Raw mouse and keyboard input reaches the window also while another one has the focus.
    void RegisterRawInput();
    void CreateEvents();
    void ShowAndActivate();
    void HideToTray();
    POINT ClientOriginOnScreen() const;
    void SwitchTab(uint8_t tab);

    // Event dispatch of the kit's notifications.
    bool PassesGate(const TNotifyUI& msg);
    void OnClick(CControlUI* sender);
    void OnResult(const std::wstring& type);
    void Quit();
    // Opens a confirmation popup of kind anchored to the named control and sets bit.
    void OpenConfirmation(uint32_t kind, const wchar_t* anchorName, POINT screenPoint, uint32_t bit);
    // The keyboard-not-detected notice, anchored to masterresetbtn at the client origin.
    void OpenKeyboardNotDetected();
    // Sets bit for a popup that has opened as window.
    void MarkPopupOpen(uint32_t bit, HWND window);
    // Clears the bits of popups whose windows went away without an answer
    // (closed from outside), so the gate never stays closed for good.
    void ForgetClosedPopups();
    // Steps of the destruction that tell the keyboard the program is gone.
    void Shutdown();

    CPaintManagerUI paintManager_;
    DeviceLibrary* library_ = nullptr;
    CommandLineRunner* runner_ = nullptr;
    Win32CommandLineRunner platformRunner_;
    TrayController tray_;
    CTrayTipMessageDlg profileDisplay_;
    CTabLayoutUI* tabs_ = nullptr;
    bool windowInitDone_ = false;
    // The window of the popup behind each bit of the popup mask.
    std::array<HWND, 32> popupWindows_{};
};

}  // namespace corvane
