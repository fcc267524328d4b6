// A start at logon with the real program: CorvaneSE.exe with the tray
// argument, the real device library and a private emulator. The window stays
// hidden and nothing pops up; what the start found on the keyboard is told
// when the user opens the window.
#include <gtest/gtest.h>

#include <memory>

#include "link_name.h"
#include "model/key_assignment.h"
#include "model/profile_operations.h"
#include "tests/app/emulated_keyboard.h"
#include "tests/app/program_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "ui/texts/filled_text.h"
#include "ui/texts/kept_work_texts.h"

namespace corvane {
namespace {

using test::ProgramProcess;
using test::ShownNotice;

constexpr DWORD kWait = 15000;
constexpr int kSlotF = 61;

// The program and the device library in a folder of their own, with no
// profile files yet.
class ProgramFolder {
  public:
    ProgramFolder() {
        const std::wstring dist = talvern::testing::DistFolder() + L"\\";
        for (const wchar_t* file : {L"CorvaneSE.exe", L"talvern_api.dll"})
            CopyFileW((dist + file).c_str(), (folder_.Path() + file).c_str(), FALSE);
    }
    bool Start(ProgramProcess& process, const std::wstring& pipe, const std::wstring& arguments = {}) const {
        return process.Start(folder_.Path() + L"CorvaneSE.exe", folder_.Path(),
                             {{talvern::kPipeNameVariable, pipe}}, arguments);
    }

  private:
    test::TempFolder folder_;
};

// The window's thread reads the keyboard before it runs its message loop: once
// the window answers, that read-back is over, and a notice it gave is open.
bool StartReadBackIsOver(HWND window) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kWait, &ignored) != 0;
}

TEST(TrayStart, WhatTheStartFoundOnTheKeyboardIsToldWhenTheUserOpensTheWindow) {
    test::EmulatedKeyboard keyboard;
    ASSERT_TRUE(keyboard.Start());
    // Profile 1 on the keyboard launches a program on F that no profile file names.
    auto data = std::make_unique<ConfigurationData>();
    data->profiles[0].keys[kSlotF] =
        MakeKeyRecord(kSlotF, ProgramLaunchFor(data->keyTable, kSlotF, u"C:\\windows\\notepad.exe"));
    ASSERT_TRUE(keyboard.device.OpenOxDevice());
    ASSERT_EQ(ApplyProfile(keyboard.device, keyboard.host, *data, 0, [](int) {}), ApplyResult::kApplied);
    keyboard.device.CloseOxDevice();

    ProgramFolder folder;
    ProgramProcess program;
    ASSERT_TRUE(folder.Start(program, keyboard.emulator.pipe_name(), L"/tray"));
    HWND window = program.WaitForWindow(L"KBUIMainFrame", kWait);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StartReadBackIsOver(window));
    EXPECT_EQ(program.WaitForNotice(0).window, nullptr) << "a start at logon pops nothing up";
    EXPECT_FALSE(IsWindowVisible(window));

    // The user opens the window: a second start, as from the Start menu.
    ProgramProcess second;
    ASSERT_TRUE(folder.Start(second, keyboard.emulator.pipe_name()));
    EXPECT_TRUE(second.WaitForExit(kWait));
    const ShownNotice notice = program.WaitForNotice(kWait);
    ASSERT_NE(notice.window, nullptr) << "what the start found is not lost";
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(notice.caption, L"Notice by APP");
    EXPECT_EQ(notice.text,
              FillIn(KeptWorkTextOf(KeptWorkText::kLaunchFileMissing, 0), {L"1", L"F", L"profile1.oxp"}));
    ProgramProcess::Dismiss(notice);

    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(program.WaitForExit(kWait));
    EXPECT_NE(keyboard.Command("dump").text.find("launch"), std::string::npos)
        << keyboard.Command("dump").text;
}

}  // namespace
}  // namespace corvane
