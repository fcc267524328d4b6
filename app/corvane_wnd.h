// The main window object: one for the life of the process, a member of the
// application object. It owns the state the main window's handlers share
// and answers the window's messages.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

namespace corvane {

class DeviceLibrary;

// The show request a second instance sends (WM_USER + 103).
constexpr UINT kShowWindowMessage = WM_USER + 103;
// Tray icon callbacks and the program's own display requests (WM_USER + 105).
constexpr UINT kTrayMessage = WM_USER + 105;

class CCorvaneSEWnd {
  public:
    CCorvaneSEWnd() = default;
    ~CCorvaneSEWnd();
    CCorvaneSEWnd(const CCorvaneSEWnd&) = delete;
    CCorvaneSEWnd& operator=(const CCorvaneSEWnd&) = delete;

    static const wchar_t* GetWindowClassName() { return L"KBUIMainFrame"; }
    static UINT GetClassStyle() { return CS_DBLCLKS; }

    // Registers the class and creates the window.
    HWND Create(HINSTANCE instance, const wchar_t* title, DWORD style, int width, int height);
    // Centres over the owner, or over the primary monitor's work area, keeping the window inside it.
    void CenterWindow();

    HWND GetHWND() const { return hwnd_; }

    // The library the window talks to the keyboard through; set at start.
    void SetDeviceLibrary(DeviceLibrary* library) { library_ = library; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Shared state (see the handlers that own each field).
    uint8_t currentTab = 0;
    uint8_t currentProfile = 0;
    uint32_t popupMask = 0;
    uint8_t noDevice = 0;
    uint8_t windowShown = 1;
    uint8_t partsAbsent = 1;
    std::array<uint8_t, 6> guiState{};

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Steps of the destruction that tell the keyboard the program is gone.
    void Shutdown();

    HWND hwnd_ = nullptr;
    DeviceLibrary* library_ = nullptr;
};

}  // namespace corvane
