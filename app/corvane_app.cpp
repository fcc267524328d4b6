#include "app/corvane_app.h"

#include <shlobj.h>

#include "app/second_instance.h"
#include "corvane_kit/paint_manager.h"
#include "device/device_library_binding.h"
#include "model/host_services.h"
#include "platform/host_services_win32.h"
#include "storage/program_folder.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "ui/shape/bitmap_file_size.h"

namespace corvane {
namespace {

constexpr const wchar_t* kWindowTitle = L" Orvex Talvern Utility ";
constexpr SIZE kFallbackWindowSize = {1025, 701};

}  // namespace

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
    mainWindow_.SetDeviceLibrary(&library);

    CreateFolderPath(folder + L"profile");
    SHCreateDirectoryExW(nullptr, (folder + L"macro_files").c_str(), nullptr);

    CPaintManagerUI::SetInstance(Instance());
    SetProgramFolder(folder);
    SetLanguageIndex(static_cast<uint8_t>(SettingsStore(folder).ReadLanguage() & 0xFF));
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + StartupSkinFolder(LanguageIndex()));

    // COM is joined by what needs it (platform/com_apartment.h), not here.
    const SIZE size = MainWindowSize(folder + L"TalvernSkin\\Background_mask.bmp");
    mainWindow_.Create(nullptr, kWindowTitle, WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0, size.cx, size.cy);
    mainWindow_.CenterWindow();

    CApplicationBase::InitInstance();

    RunMessageLoop();
    return false;
}

void CCorvaneSEApp::RunMessageLoop() {
    SetExitCode(CPaintManagerUI::MessageLoop());
}

}  // namespace corvane
