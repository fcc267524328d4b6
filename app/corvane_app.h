// The application object: start-up, single instance, the message loop and
// shutdown. It holds the main window object as a member, so the window
// object lives from before start-up until the process ends.
#pragma once

#include <optional>
#include <string>

#include "app/app_framework.h"
#include "app/corvane_wnd.h"

namespace corvane {

class CCorvaneSEApp final : public CApplicationBase {
  public:
    CCorvaneSEWnd& MainWindow() { return mainWindow_; }

  protected:
    bool InitInstance() override;

  private:
    void RunMessageLoop();

    CCorvaneSEWnd mainWindow_;
};

// Whether a command line (the program's path first) asks for a start in
// the notification area (kTrayArgument); the argument's case does not matter.
bool StartsInTray(const wchar_t* commandLine);

// The installer's request "/autostart on" or "/autostart off" (any case):
// whether to start with Windows; nothing for any other command line.
std::optional<bool> StartWithWindowsRequest(const wchar_t* commandLine);

// The skin folder chosen at start from the language index: 1..3 have their
// own folder, every other value the default one.
const wchar_t* StartupSkinFolder(uint32_t languageIndex);

// The main window's size from the window mask's headers; 1025 x 701 when
// the mask cannot be read.
SIZE MainWindowSize(const std::wstring& maskPath);

}  // namespace corvane
