#include "app/corvane_app.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "app/second_instance.h"
#include "corvane_kit/paint_manager.h"
#include "device/device_library_binding.h"
#include "model/host_services.h"
#include "platform/host_services_win32.h"
#include "storage/folder_trust.h"
#include "storage/program_folder.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "ui/shape/bitmap_file_size.h"
#include "ui/tray/start_with_windows.h"
#include "win/start_marks.h"

namespace corvane {
namespace {

constexpr const wchar_t* kWindowTitle = L" Orvex Talvern Utility ";
constexpr SIZE kFallbackWindowSize = {1025, 701};

// The window is composed and the keyboard opened on the window's first
// paint; a window that starts hidden gets it now, with nothing to draw.
void ComposeHiddenWindow(HWND window) {
    SendMessageW(window, WM_PAINT, 0, 0);
}

// The arguments of a command line after the program's path.
std::vector<std::wstring> ArgumentsOf(const wchar_t* commandLine) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine, &count);
    if (arguments == nullptr) return {};
    std::vector<std::wstring> list(arguments + (count > 0 ? 1 : 0), arguments + count);
    LocalFree(arguments);
    return list;
}

// The installer runs the program to set the logon task, silently: the exit
// code (0 done, 1 refused) is its answer, and no message box may wait for
// a user who is not there.
class UnseenNotices final : public HostServices {
  public:
    void ShowNotice(const wchar_t*, const wchar_t*) override {}
    void SleepMilliseconds(uint32_t ms) override { Sleep(ms); }
};

}  // namespace

bool StartsInTray(const wchar_t* commandLine) {
    for (const std::wstring& argument : ArgumentsOf(commandLine)) {
        if (_wcsicmp(argument.c_str(), kTrayArgument) == 0) return true;
    }
    return false;
}

std::optional<bool> StartWithWindowsRequest(const wchar_t* commandLine) {
    const std::vector<std::wstring> arguments = ArgumentsOf(commandLine);
    if (arguments.size() != 2 || _wcsicmp(arguments[0].c_str(), L"/autostart") != 0) return std::nullopt;
    if (_wcsicmp(arguments[1].c_str(), L"on") == 0) return true;
    if (_wcsicmp(arguments[1].c_str(), L"off") == 0) return false;
    return std::nullopt;
}

const wchar_t* StartupSkinFolder(uint32_t languageIndex) {
    switch (languageIndex) {
        case 1:
            return L"TalvernSkin1";
        case 2:
            return L"TalvernSkin2";
        case 3:
            return L"TalvernSkin3";
        default:
            return L"TalvernSkin";
    }
}

SIZE MainWindowSize(const std::wstring& maskPath) {
    return BitmapFileSize(maskPath).value_or(kFallbackWindowSize);
}

bool CCorvaneSEApp::InitInstance() {
    if (const std::optional<bool> on = StartWithWindowsRequest(GetCommandLineW())) {
        UnseenNotices unseen;
        SetExitCode(StartWithWindows().Set(*on, unseen) ? 0 : 1);
        return false;
    }
    const std::wstring appName = ExecutableBaseName();
    HostServices& notices = TheHostServices();

    // The mutex stays owned until the process ends.
    CreateMutexW(nullptr, TRUE, appName.c_str());
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        ActivateRunningInstance(notices);
        return false;
    }

    const std::wstring folder = ExecutableFolder();
    DeviceLibraryBinding& library = TheDeviceLibraryBinding();
    if (library.Bind(folder + L"talvern_api.dll", notices, appName) != BindResult::Bound) return false;
    win::MarkStart("device library bound");
    mainWindow_.SetDeviceLibrary(&library);

    CreateFolderPath(folder + L"profile");
    SHCreateDirectoryExW(nullptr, (folder + L"macro_files").c_str(), nullptr);

    CPaintManagerUI::SetInstance(Instance());
    SetProgramFolder(folder);
    SetProgramFilesTrusted(ProgramFilesOnlyAdministratorsCanChange(folder));
    SetLanguageIndex(static_cast<uint8_t>(SettingsStore(folder).ReadLanguage() & 0xFF));
    SetKeyboardLayoutChoice(SettingsStore(folder).ReadLayoutChoice());
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + StartupSkinFolder(LanguageIndex()));

    // COM is joined by what needs it (platform/com_apartment.h), not here.
    const SIZE size = MainWindowSize(folder + L"TalvernSkin\\Background_mask.bmp");
    const bool inTray = StartsInTray(GetCommandLineW());
    win::MarkStart("settings read");
    if (inTray) mainWindow_.State().SetWindowShown(false);
    const HWND window = mainWindow_.Create(
        nullptr, kWindowTitle, (inTray ? 0 : WS_VISIBLE) | WS_OVERLAPPEDWINDOW, 0, 0, 0, size.cx, size.cy);
    win::MarkStart("window created");
    mainWindow_.CenterWindow();
    win::MarkStart("window centred");
    if (inTray && window != nullptr) ComposeHiddenWindow(window);

    CApplicationBase::InitInstance();

    RunMessageLoop();
    return false;
}

void CCorvaneSEApp::RunMessageLoop() {
    SetExitCode(CPaintManagerUI::MessageLoop());
}

}  // namespace corvane
