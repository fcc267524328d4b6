// Start-up and single instance, with real processes of the program.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/app/program_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "ui/frame/window_ids.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

using test::ProgramProcess;
using test::ShownNotice;
using test::TempFolder;
using test::WindowsPath;

// Fifteen seconds, in milliseconds. A wait for something expected can use this generous limit,
// because it is spent in full only when a test is about to fail.
constexpr DWORD kWait = 15000;

// A program folder of its own: the program, and a device library if asked.
class ProgramFolder {
  public:
    // Whichever library is passed is installed as talvern_api.dll, so a test picks the device
    // behaviour by this argument alone. Null leaves the folder without a library.
    explicit ProgramFolder(const char* library = nullptr) {
        CopyFileW(WindowsPath(CORVANE_EXE).c_str(), Exe().c_str(), FALSE);
        if (library != nullptr)
            CopyFileW(WindowsPath(library).c_str(), (Path() + L"talvern_api.dll").c_str(), FALSE);
    }
    const std::wstring& Path() const { return folder_.Path(); }
    // The names here are appended with no separator between, so Path() has to end in a backslash.
    std::wstring Exe() const { return Path() + L"CorvaneSE.exe"; }
    std::wstring LogPath() const { return Path() + L"calls.log"; }
    // Reads the file anew at the call, so a test can poll it while the program is still running.
    std::string Log() const { return folder_.ReadFile(L"calls.log"); }
    bool Exists(const wchar_t* relative) const { return folder_.Exists(relative); }

    // The program gets its own folder as the current folder, and the log path through the
    // environment, which is how calls to the device library become visible to Log(). Two processes
    // started from one ProgramFolder share the executable and the log.
    bool Start(ProgramProcess& process, const std::wstring& arguments = {}) const {
        return process.Start(Exe(), Path(), {{L"CORVANE_FAKE_DLL_LOG", LogPath()}}, arguments);
    }

  private:
    // Tests declare the folder before their processes. Destruction runs in reverse, so the folder
    // outlives the process objects.
    TempFolder folder_;
};

// Ends the program through the system menu's close, as Alt+F4 does.
void CloseProgram(HWND window, ProgramProcess& process) {
    // Posted rather than sent: the call returns at once, and the wait below covers the whole
    // shutdown.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    // A failed ASSERT leaves only this helper, not the calling test. That is harmless where the
    // call is the last step, but code added after it would still run.
    ASSERT_TRUE(process.WaitForExit(kWait));
}

TEST(Startup, MissingLibraryIsReportedAndNothingIsCreated) {
    ProgramFolder folder;
    ProgramProcess program;
    ASSERT_TRUE(folder.Start(program));
    const ShownNotice notice = program.WaitForNotice(kWait);
    ASSERT_NE(notice.window, nullptr);
    EXPECT_EQ(notice.caption, L"Notice by App");
    // The expected text is exactly 20 characters long, so only the start of the notice is compared
    // and anything after it is left open.
    EXPECT_EQ(notice.text.substr(0, 20), L"load OX api failed !");
    ProgramProcess::Dismiss(notice);
    EXPECT_TRUE(program.WaitForExit(kWait));
    // Checked after the process has ended, when it can no longer create the folders late.
    EXPECT_FALSE(folder.Exists(L"profile"));
    EXPECT_FALSE(folder.Exists(L"macro_files"));
}

TEST(Startup, LibraryInTheCurrentFolderOrOnPathIsNeverLoaded) {
    ProgramFolder folder;
    TempFolder planted;
    CopyFileW(WindowsPath(FAKE_COMPLETE_DLL).c_str(), (planted.Path() + L"talvern_api.dll").c_str(), FALSE);
    ProgramProcess program;
    // The executable's own folder holds no library, while the current folder and PATH both lead to
    // a complete one. A program that searched either place would load it, and the load failure
    // notice expected below would not come.
    ASSERT_TRUE(program.Start(folder.Exe(), planted.Path(), {{L"PATH", planted.Path()}}));
    const ShownNotice notice = program.WaitForNotice(kWait);
    ASSERT_NE(notice.window, nullptr);
    EXPECT_EQ(notice.text.substr(0, 20), L"load OX api failed !");
    ProgramProcess::Dismiss(notice);
    EXPECT_TRUE(program.WaitForExit(kWait));
}

TEST(Startup, MissingEntriesAreReportedOneByOneAndStartUpGoesOn) {
    ProgramFolder folder(FAKE_PARTIAL_DLL);
    ProgramProcess program;
    ASSERT_TRUE(folder.Start(program));
    // The order is part of the expectation: each notice is dismissed before the next is awaited,
    // Open_OX_device first and GetFwVersion second.
    for (const wchar_t* expected : {L"Load Open_OX_device Fail !", L"Load GetFwVersion Fail !"}) {
        const ShownNotice notice = program.WaitForNotice(kWait);
        ASSERT_NE(notice.window, nullptr) << expected;
        EXPECT_EQ(notice.caption, L"CorvaneSE");
        EXPECT_EQ(notice.text.substr(0, wcslen(expected)), expected);
        ProgramProcess::Dismiss(notice);
    }
    HWND window = program.WaitForWindow(L"KBUIMainFrame", kWait);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(folder.Exists(L"profile"));
    EXPECT_TRUE(folder.Exists(L"macro_files"));
    CloseProgram(window, program);
}

TEST(Startup, WindowIsCentredWithTheFallbackSizeAndTitle) {
    ProgramFolder folder(FAKE_COMPLETE_DLL);
    ProgramProcess program;
    ASSERT_TRUE(folder.Start(program));
    HWND window = program.WaitForWindow(L"KBUIMainFrame", kWait);
    ASSERT_NE(window, nullptr);
    wchar_t title[64] = {};
    // The leading and trailing spaces of the title take part in the comparison below.
    GetWindowTextW(window, title, 63);
    EXPECT_STREQ(title, L" Orvex Talvern Utility ");
    RECT rect = {};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 1025);
    EXPECT_EQ(rect.bottom - rect.top, 701);
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The gaps left and right of the window may differ by one pixel, because an odd remainder
    // cannot be halved. In a work area 1920 wide, 1920 - 1025 = 895 splits into 447 and 448. The
    // work area is used, not the full screen, so a taskbar does not shift the result.
    EXPECT_NEAR(rect.left - work.left, work.right - rect.right, 1);
    EXPECT_NEAR(rect.top - work.top, work.bottom - rect.bottom, 1);
    CloseProgram(window, program);
}

TEST(Startup, DeletedWorkingFoldersAreCreatedAgain) {
    ProgramFolder folder(FAKE_COMPLETE_DLL);
    for (int run = 0; run < 2; ++run) {
        // On the first pass there is nothing to remove and both calls simply fail. The second pass
        // is aimed at the folders the first run made.
        RemoveDirectoryW((folder.Path() + L"profile").c_str());
        RemoveDirectoryW((folder.Path() + L"macro_files").c_str());
        ProgramProcess program;
        ASSERT_TRUE(folder.Start(program));
        HWND window = program.WaitForWindow(L"KBUIMainFrame", kWait);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(folder.Exists(L"profile"));
        EXPECT_TRUE(folder.Exists(L"macro_files"));
        // The program has to be gone before the next pass, or that start would count as a second
        // instance and bring up no window of its own.
        CloseProgram(window, program);
    }
}

TEST(Startup, ShutdownTellsTheKeyboardThatNoRecordingRuns) {
    ProgramFolder folder(FAKE_COMPLETE_DLL);
    ProgramProcess program;
    ASSERT_TRUE(folder.Start(program));
    HWND window = program.WaitForWindow(L"KBUIMainFrame", kWait);
    ASSERT_NE(window, nullptr);
    CloseProgram(window, program);
    // Read only after the exit, so that calls made during the shutdown are in the log as well.
    EXPECT_NE(folder.Log().find("SetCurrGuiState 00 6"), std::string::npos) << folder.Log();
}

// Started at logon: the window stays hidden, the keyboard is opened and read
// all the same (its keys work from the tray), nothing asks anything, and a
// second start opens the window.
TEST(Startup, WithTheTrayArgumentNoWindowShowsUntilTheUserOpensIt) {
    // Both spellings must work, which pins that the argument is matched without regard to case.
    for (const wchar_t* argument : {L"/tray", L"/TRAY"}) {
        ProgramFolder folder(FAKE_COMPLETE_DLL);
        ProgramProcess program;
        ASSERT_TRUE(folder.Start(program, argument));
        HWND window = program.WaitForWindow(L"KBUIMainFrame", kWait);
        ASSERT_NE(window, nullptr);
        // The test process gets no signal when the library is called, so the log is polled until
        // this deadline. The check after the loop tells success from a timeout.
        const DWORD until = GetTickCount() + kWait;
        while (folder.Log().find("ReadProfileData") == std::string::npos && GetTickCount() < until) Sleep(20);
        EXPECT_NE(folder.Log().find("ReadProfileData"), std::string::npos)
            << "the keyboard is read while hidden";
        EXPECT_FALSE(IsWindowVisible(window));
        // Absence can only be shown by waiting the time out, hence half a second here and not the
        // full limit.
        EXPECT_EQ(program.WaitForNotice(500).window, nullptr) << "nothing is asked";

        ProgramProcess second;
        // Started without the argument, as a user would. It must end by itself, and the first
        // window must be visible by then.
        ASSERT_TRUE(folder.Start(second));
        EXPECT_TRUE(second.WaitForExit(kWait));
        EXPECT_TRUE(IsWindowVisible(window));
        CloseProgram(window, program);
    }
}

TEST(SecondInstance, ShowsTheHiddenWindowOfTheFirstAndEndsSilently) {
    ProgramFolder folder(FAKE_COMPLETE_DLL);
    ProgramProcess first;
    ASSERT_TRUE(folder.Start(first));
    HWND window = first.WaitForWindow(L"KBUIMainFrame", kWait);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_HIDE);
    // Makes sure the window really is hidden, as otherwise the visibility check at the end would
    // prove nothing.
    ASSERT_FALSE(IsWindowVisible(window));

    ProgramProcess second;
    ASSERT_TRUE(folder.Start(second));
    // No notice is dismissed here, so a second copy that stopped to show one would run into the
    // time limit.
    EXPECT_TRUE(second.WaitForExit(kWait));
    EXPECT_TRUE(IsWindowVisible(window));
    CloseProgram(window, first);
}

// The first copy holds the mutex but has no window yet.
TEST(SecondInstance, WithoutAWindowShowsTheNotice) {
    ProgramFolder folder(FAKE_COMPLETE_DLL);
    // The test process plays the first copy by holding the mutex of the same name. The handle has
    // to stay open until the second copy has ended, since a named mutex disappears with its last
    // handle.
    const win::Handle mutex(CreateMutexW(nullptr, TRUE, L"CorvaneSE"));
    ProgramProcess second;
    ASSERT_TRUE(folder.Start(second));
    const ShownNotice notice = second.WaitForNotice(kWait);
    ASSERT_NE(notice.window, nullptr);
    EXPECT_EQ(notice.caption, L"Notice by App");
    EXPECT_EQ(notice.text, L"AP have been opened, please load it from the right-bottom corner ! ");
    ProgramProcess::Dismiss(notice);
    EXPECT_TRUE(second.WaitForExit(kWait));
}

// A window whose class name differs only in case counts as the running copy.
TEST(SecondInstance, ClassNameMatchIgnoresCase) {
    // Static because a lambda used as a window procedure cannot capture locals.
    static bool shown = false;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == kShowWindowMessage) shown = true;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"kbuimainframe";
    RegisterClassW(&wc);
    // A top-level window without WS_VISIBLE: it can be found by class name but does not appear on
    // the screen.
    HWND standIn = CreateWindowExW(0, L"kbuimainframe", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    ASSERT_NE(standIn, nullptr);
    const win::Handle mutex(CreateMutexW(nullptr, TRUE, L"CorvaneSE"));

    ProgramFolder folder(FAKE_COMPLETE_DLL);
    ProgramProcess second;
    ASSERT_TRUE(folder.Start(second));
    // The second copy sends synchronously: pump until it has ended.
    const ULONGLONG end = GetTickCount64() + kWait;
    while (!second.HasExited() && GetTickCount64() < end) test::PumpMessages(20);
    EXPECT_TRUE(second.HasExited());
    EXPECT_TRUE(shown);
    DestroyWindow(standIn);
}

}  // namespace
}  // namespace corvane
