// The installer under Wine: silent installs, the installed program, upgrades
// over an older build and silent removal, each checked in the files, the
// registry, the Start menu and the processes.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <wrl/client.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/logon_task.h"
#include "tests/app/program_process.h"
#include "tests/installer/setup_run.h"
#include "tests/support/task_scheduler_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::ProgramProcess;
using test::RunSetupProgram;
using test::SetupRun;
using test::TempFolder;
using test::WindowsPath;

// Milliseconds for a whole setup run, including the processes it starts.
constexpr DWORD kSetupWait = 60000;
constexpr DWORD kProgramWait = 15000;
// Read under HKEY_LOCAL_MACHINE, whereas the Run key below is read under HKEY_CURRENT_USER.
constexpr const wchar_t* kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\CorvaneSE";
constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kRunValue = L"Corvane SE";
constexpr const wchar_t* kEmulator = L"TalvernKeyboardEmulator.exe";

// A missing value, one of another type and one too long for the buffer all come back as an empty
// string, so a comparison with L"" also means "not there".
std::wstring ReadString(HKEY root, const wchar_t* key, const wchar_t* value) {
    wchar_t text[1024] = {};
    DWORD size = sizeof(text);
    if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) return L"";
    return text;
}

// Gives 0 when the value is missing or is not a DWORD.
DWORD ReadDword(HKEY root, const wchar_t* key, const wchar_t* value) {
    DWORD number = 0;
    DWORD size = sizeof(number);
    RegGetValueW(root, key, value, RRF_RT_REG_DWORD, nullptr, &number, &size);
    return number;
}

// DisplayName stands for the whole registration: no name, no install.
bool IsRegistered() {
    return !ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName").empty();
}

std::wstring KnownFolder(int csidl) {
    // Zeroed first, so a failed call gives an empty path.
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// The Start menu folder shared by all users, to match an install per machine.
std::wstring ShortcutPath() {
    return KnownFolder(CSIDL_COMMON_PROGRAMS) + L"\\Corvane SE.lnk";
}

// The program a shortcut starts; empty when it cannot be read.
std::wstring ShortcutTarget(const std::wstring& shortcut) {
    // Needs COM initialised on this thread, which ComInitialised does before the first test.
    Microsoft::WRL::ComPtr<IShellLinkW> link;
    Microsoft::WRL::ComPtr<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))) ||
        FAILED(link.As(&file)) || FAILED(file->Load(shortcut.c_str(), STGM_READ)))
        return L"";
    wchar_t target[MAX_PATH] = {};
    link->GetPath(target, MAX_PATH, nullptr, 0);
    return target;
}

// True for folders as well as files; the tests use it for both.
bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A file that cannot be opened reads as empty.
std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(fs::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    // The profile and macro folders may not exist yet, and opening a stream does not create them.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(fs::path(path), std::ios::binary) << bytes;
}

// Every file below folder, relative to it, sorted.
std::vector<std::wstring> FilesBelow(const std::wstring& folder) {
    std::vector<std::wstring> files;
    std::error_code error;
    // With the error code a missing folder gives an empty list instead of an exception, which the
    // checks after an uninstall count on.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(folder), error)) {
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder).wstring());
    }
    // The iterator promises no order, and the lists are compared element by element.
    std::sort(files.begin(), files.end());
    return files;
}

// What a run of the programs leaves beside them in the build's program folder.
bool IsRunTimeData(const std::wstring& relative) {
    // rfind from position 0 tests for a prefix. The backslash keeps a file such as profile1.txt in
    // the top folder from counting as data, while the open end of the state file's name also
    // covers names with something added.
    return relative == L"config.ini" || relative.rfind(L"profile\\", 0) == 0 ||
           relative.rfind(L"macro_files\\", 0) == 0 ||
           relative.rfind(L"TalvernKeyboardEmulator.state", 0) == 0;
}

// The files of the build's program folder that an install holds.
std::vector<std::wstring> ProgramFolderFiles(bool withEmulator) {
    std::vector<std::wstring> files = FilesBelow(WindowsPath(CORVANE_DIST_DIR));
    // Removing entries keeps the sorted order, so the result can be compared directly with
    // FilesBelow.
    std::erase_if(files, [&](const std::wstring& file) {
        return IsRunTimeData(file) || (!withEmulator && file == kEmulator);
    });
    return files;
}

// What an uninstall left in folder besides the user's data.
std::vector<std::wstring> ProgramFilesLeft(const std::wstring& folder) {
    // Uninstall.exe counts as left over too, so an empty result means the uninstaller has also
    // removed itself.
    std::vector<std::wstring> left = FilesBelow(folder);
    std::erase_if(left, IsRunTimeData);
    return left;
}

std::wstring DistFile(const std::wstring& relative) {
    return WindowsPath(CORVANE_DIST_DIR) + L"\\" + relative;
}

SetupRun Install(const char* setupExe, const std::wstring& options, const std::wstring& folder = L"") {
    // The path is quoted because it may hold blanks; /S makes the run silent, so no page waits for
    // a click.
    std::wstring line = L"\"" + WindowsPath(setupExe) + L"\" /S";
    if (!options.empty()) line += L" " + options;
    if (!folder.empty()) line += L" /D=" + folder;  // the last argument, unquoted
    return RunSetupProgram(line, kSetupWait);
}

SetupRun Uninstall(const std::wstring& folder, const std::wstring& options = L"") {
    // Uninstall.exe hands its work to a copy of itself. RunSetupProgram waits for that copy too,
    // so the checks after this call see the finished state.
    std::wstring line = L"\"" + folder + L"\\Uninstall.exe\" /S";
    if (!options.empty()) line += L" " + options;
    return RunSetupProgram(line, kSetupWait);
}

// Removes whatever install the prefix has, with the user's data.
// The installing user's logon task (Wine keeps its name only: see the logon
// task's own test for its definition).
std::wstring LogonTaskName() {
    return LogonTaskOfThisUser(L"", L"").name;
}

bool StartsWithWindows() {
    return TaskSchedulerLogonTasks().IsRegistered(LogonTaskName());
}

void RemoveAnyInstall() {
    const std::wstring folder = ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallLocation");
    if (!folder.empty()) Uninstall(folder, L"/REMOVEDATA");
    // What a failed test may have left.
    EXPECT_EQ(TaskSchedulerLogonTasks().Remove(LogonTaskName()), S_OK);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue);
}

// The user's data as a program run leaves it: its settings with a section
// of its own, a profile file and a macro file.
struct UsersData {
    static void Plant(const std::wstring& folder) {
        // The Kept section is the marker that ExpectKept looks for later.
        WriteBytes(folder + L"\\config.ini", "[Configuration Option]\r\nlang=00\r\n[Kept]\r\nmarker=7\r\n");
        WriteBytes(folder + L"\\profile\\profile1.oxp", std::string(968, '\x5A'));
        WriteBytes(folder + L"\\macro_files\\boss", "macro steps");
    }
    static void ExpectKept(const std::wstring& folder) {
        // Read as a setting, not compared byte for byte, so the check still holds if a program run
        // rewrites the file around it. The default 0 makes a lost file or section fail.
        EXPECT_EQ(GetPrivateProfileIntW(L"Kept", L"marker", 0, (folder + L"\\config.ini").c_str()), 7u);
        EXPECT_EQ(ReadBytes(folder + L"\\profile\\profile1.oxp"), std::string(968, '\x5A'));
        EXPECT_EQ(ReadBytes(folder + L"\\macro_files\\boss"), "macro steps");
    }
};

bool StartProgram(const std::wstring& folder, ProgramProcess& program) {
    // A pipe of its own: no emulator of another run answers it.
    return program.Start(
        folder + L"\\CorvaneSE.exe", folder,
        {{L"TALVERN_EMULATOR_PIPE", L"corvane-installer-test-" + std::to_wstring(GetCurrentProcessId())}});
}

// Points of the mask: white ones lie outside the window's shape, the others inside.
void ExpectShapeFollowsTheMask(HWND window, const std::wstring& maskPath) {
    // GetWindowRgn copies into a region that must already exist, so an empty one is made for it.
    // It returns ERROR for a window without a shape of its own.
    const win::Region region(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(window, region.get()), ERROR);
    // Loaded as a DIB section, the mask keeps its own colours and is not converted to those of the
    // display.
    const win::Bitmap mask(static_cast<HBITMAP>(
        LoadImageW(nullptr, maskPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    ASSERT_NE(mask.get(), nullptr);
    const win::MemoryDc dc = win::CompatibleDc(nullptr);
    // Declared last and so destroyed first, before the DC and the bitmap it refers to.
    const win::SelectedObject selected(dc.get(), mask.get());
    int outside = 0;
    for (POINT pt : {POINT{0, 0}, POINT{1024, 0}, POINT{0, 700}, POINT{1024, 700}, POINT{512, 350}}) {
        // GetPixel returns CLR_INVALID for a point beyond the bitmap; masked to 24 bits that reads
        // as white too, so such a point is expected outside the shape.
        const bool white = (GetPixel(dc.get(), pt.x, pt.y) & 0xFFFFFF) == 0xFFFFFF;
        outside += white;
        EXPECT_EQ(PtInRegion(region.get(), pt.x, pt.y) != 0, !white) << pt.x << "," << pt.y;
    }
    // With no white point the loop would also pass for a plain rectangular window.
    EXPECT_GT(outside, 0);
}

class ComInitialised : public ::testing::Environment {
    void SetUp() override {
        CoInitialize(nullptr);
        ASSERT_TRUE(test::StartTaskSchedulerService());
    }
    void TearDown() override { CoUninitialize(); }
};
// The initialiser does the registering, before main runs. GoogleTest owns the object and deletes
// it.
const auto* const kCom = ::testing::AddGlobalTestEnvironment(new ComInitialised);

// One silent install at the default place for the whole suite.
class DefaultInstall : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite; the tests share this install and leave it as
    // it is. Clearing the prefix first keeps an older install from turning this into an upgrade.
    static void SetUpTestSuite() {
        RemoveAnyInstall();
        run_ = Install(SETUP_EXE, L"");
    }
    static void TearDownTestSuite() { RemoveAnyInstall(); }
    // A failed install is reported here for each test, as its own checks would then mean little.
    void SetUp() override {
        ASSERT_TRUE(run_.finished);
        ASSERT_EQ(run_.exitCode, 0u);
    }
    static std::wstring Folder() { return KnownFolder(CSIDL_PROGRAM_FILES) + L"\\Corvane SE"; }

    // Static because each test gets a fresh fixture object, while the result has to outlive them
    // all.
    static SetupRun run_;
};
SetupRun DefaultInstall::run_;

TEST_F(DefaultInstall, IsPerMachineUnderProgramFiles) {
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallLocation"), Folder());
    EXPECT_TRUE(Exists(Folder() + L"\\CorvaneSE.exe"));
}

TEST_F(DefaultInstall, HoldsTheProgramFolderWithoutTheEmulator) {
    std::vector<std::wstring> expected = ProgramFolderFiles(false);
    // An empty build folder would otherwise match an empty install.
    ASSERT_FALSE(expected.empty());
    std::vector<std::wstring> installed = FilesBelow(Folder());
    // Setup adds the uninstaller itself, so the build's folder has no counterpart for it.
    std::erase(installed, L"Uninstall.exe");
    EXPECT_EQ(installed, expected);
    for (const std::wstring& file : expected)
        EXPECT_EQ(ReadBytes(Folder() + L"\\" + file), ReadBytes(DistFile(file))) << file;
}

TEST_F(DefaultInstall, RegistersTheUninstallerAndTheShortcut) {
    const std::wstring folder = Folder();
    auto value = [](const wchar_t* name) { return ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, name); };
    EXPECT_EQ(value(L"DisplayName"), L"Corvane SE");
    EXPECT_EQ(value(L"DisplayVersion"), CORVANE_VERSION);
    EXPECT_EQ(value(L"Publisher"), L"Orvex");
    EXPECT_EQ(value(L"DisplayIcon"), folder + L"\\CorvaneSE.exe,0");
    EXPECT_EQ(value(L"UninstallString"), L"\"" + folder + L"\\Uninstall.exe\"");
    EXPECT_TRUE(Exists(folder + L"\\Uninstall.exe"));
    // The size in KiB: the program folder's files.
    ULONGLONG bytes = 0;
    for (const std::wstring& file : ProgramFolderFiles(false))
        bytes += fs::file_size(fs::path(DistFile(file)));
    EXPECT_NEAR(ReadDword(HKEY_LOCAL_MACHINE, kUninstallKey, L"EstimatedSize"), bytes / 1024.0,
                bytes / 1024.0 / 50);

    EXPECT_EQ(ShortcutTarget(ShortcutPath()), folder + L"\\CorvaneSE.exe");
    EXPECT_FALSE(StartsWithWindows()) << "start with Windows is off by default";
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kRunKey, kRunValue), L"");
}

TEST_F(DefaultInstall, InstalledProgramStartsWithItsLibraryAndSkins) {
    ProgramProcess program;
    ASSERT_TRUE(StartProgram(Folder(), program));
    // A missing library or entry point is told in a message box before any window.
    HWND window = program.WaitForWindow(L"KBUIMainFrame", kProgramWait);
    ASSERT_NE(window, nullptr);
    // Looked for after the window is up, so a box shown on the way there is caught.
    EXPECT_EQ(program.WaitForNotice(0).window, nullptr);
    ExpectShapeFollowsTheMask(window, Folder() + L"\\TalvernSkin\\Background_mask.bmp");
    // Posted, not sent, so the test does not block inside the program's closing; the wait below
    // has its own limit.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(program.WaitForExit(kProgramWait));
}

// Installs of a test's own into a private folder (with a blank in its name).
class PrivateInstall : public ::testing::Test {
  protected:
    // An install elsewhere in the prefix would draw a run without a folder to its own place.
    void SetUp() override { RemoveAnyInstall(); }
    void TearDown() override { RemoveAnyInstall(); }
    std::wstring Folder() const { return temp_.Path() + L"Corvane SE"; }

    // Members are destroyed after TearDown, so the uninstall still finds its files before the
    // folder goes.
    TempFolder temp_;
};

TEST_F(PrivateInstall, SilentUninstallKeepsTheUsersDataUnlessAsked) {
    struct Case {
        const wchar_t* options;
        bool keepsData;
    };
    // Both cases use the same folder, one after the other; the trace tells which one failed.
    for (const Case& c : {Case{L"", true}, Case{L"/REMOVEDATA", false}}) {
        SCOPED_TRACE(c.options);
        const SetupRun installed = Install(SETUP_EXE, L"", Folder());
        ASSERT_TRUE(installed.finished && installed.exitCode == 0);
        UsersData::Plant(Folder());

        ASSERT_TRUE(Uninstall(Folder(), c.options).finished);
        EXPECT_EQ(ProgramFilesLeft(Folder()), std::vector<std::wstring>{});
        EXPECT_FALSE(Exists(ShortcutPath()));
        EXPECT_FALSE(IsRegistered());
        if (c.keepsData) {
            UsersData::ExpectKept(Folder());
        } else {
            // With /REMOVEDATA the folder itself must go, not just the files in it.
            EXPECT_FALSE(Exists(Folder()));
        }
        // Clears the data the first case kept, so the second starts from nothing.
        fs::remove_all(fs::path(Folder()));
    }
}

TEST_F(PrivateInstall, UninstallStopsTheRunningProgramFirst) {
    ASSERT_TRUE(Install(SETUP_EXE, L"", Folder()).finished);
    ProgramProcess program;
    ASSERT_TRUE(StartProgram(Folder(), program));
    // Waiting for the window makes sure the program is really running when the uninstall begins.
    // Windows does not delete the file of a running program, so it has to be stopped first.
    ASSERT_NE(program.WaitForWindow(L"KBUIMainFrame", kProgramWait), nullptr);

    ASSERT_TRUE(Uninstall(Folder()).finished);
    EXPECT_TRUE(program.HasExited());
    // The program's run left the user's data, which stays.
    EXPECT_EQ(ProgramFilesLeft(Folder()), std::vector<std::wstring>{});
    EXPECT_TRUE(Exists(Folder() + L"\\profile"));
}

TEST_F(PrivateInstall, ChosenComponentsAreInstalledAndRemoved) {
    ASSERT_TRUE(Install(SETUP_EXE, L"/EMULATOR /AUTOSTART", Folder()).finished);
    EXPECT_EQ(ReadBytes(Folder() + L"\\" + kEmulator), ReadBytes(DistFile(kEmulator)));
    EXPECT_TRUE(StartsWithWindows());
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kRunKey, kRunValue), L"") << "Windows skips it: none is written";

    ASSERT_TRUE(Uninstall(Folder()).finished);
    EXPECT_FALSE(Exists(Folder() + L"\\" + kEmulator));
    EXPECT_FALSE(StartsWithWindows());
}

// An install from before the logon task started the program from the Run
// key, which Windows skips for a program that asks for administrator rights.
TEST_F(PrivateInstall, TheRunEntryOfAnEarlierInstallBecomesTheLogonTask) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue, REG_SZ, L"\"C:\\old\\CorvaneSE.exe\"",
                              sizeof(L"\"C:\\old\\CorvaneSE.exe\"")),
              ERROR_SUCCESS);
    ASSERT_TRUE(Install(SETUP_EXE, L"", Folder()).finished);
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kRunKey, kRunValue), L"");
    EXPECT_TRUE(StartsWithWindows()) << "the choice of the earlier install is kept";
    ASSERT_TRUE(Uninstall(Folder()).finished);
    EXPECT_FALSE(StartsWithWindows());
}

// The older build holds a file this one has not, an emulator, and the user's
// data a program run left in its build folder, which it must not install.
TEST_F(PrivateInstall, UpgradeOverAnOlderBuildKeepsTheUsersDataAndTheChosenComponents) {
    const SetupRun old = Install(OLD_SETUP_EXE, L"/EMULATOR /AUTOSTART", Folder());
    ASSERT_TRUE(old.finished && old.exitCode == 0);
    ASSERT_TRUE(Exists(Folder() + L"\\Obsolete-0.9.txt"));
    EXPECT_FALSE(Exists(Folder() + L"\\config.ini"));
    EXPECT_FALSE(Exists(Folder() + L"\\profile"));
    UsersData::Plant(Folder());
    ProgramProcess running;
    ASSERT_TRUE(StartProgram(Folder(), running));
    ASSERT_NE(running.WaitForWindow(L"KBUIMainFrame", kProgramWait), nullptr);

    // No folder given: the upgrade goes where the older build is.
    const SetupRun upgrade = Install(SETUP_EXE, L"");
    ASSERT_TRUE(upgrade.finished);
    EXPECT_EQ(upgrade.exitCode, 0u);
    EXPECT_TRUE(running.HasExited());
    UsersData::ExpectKept(Folder());
    EXPECT_FALSE(Exists(Folder() + L"\\Obsolete-0.9.txt"));
    EXPECT_EQ(ReadBytes(Folder() + L"\\CorvaneSE.exe"), ReadBytes(DistFile(L"CorvaneSE.exe")));
    EXPECT_EQ(ReadBytes(Folder() + L"\\TalvernSkin1\\Background_mask.bmp"),
              ReadBytes(DistFile(L"TalvernSkin1\\Background_mask.bmp")));
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion"), CORVANE_VERSION);
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallLocation"), Folder());
    EXPECT_EQ(ReadBytes(Folder() + L"\\" + kEmulator), ReadBytes(DistFile(kEmulator)));
    EXPECT_TRUE(StartsWithWindows());
    EXPECT_EQ(ShortcutTarget(ShortcutPath()), Folder() + L"\\CorvaneSE.exe");
}

}  // namespace
}  // namespace corvane
