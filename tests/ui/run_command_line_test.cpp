#include "platform/run_command_line.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"

namespace corvane {
namespace {

std::string ReadProbeFile(const std::wstring& path) {
    std::ifstream in{std::filesystem::path(path)};
    std::string text, line;
    while (std::getline(in, line)) text += line + "|";
    return text;
}

// Elevated, the process is started with the desktop shell's token (Wine
// starts it as this process's child either way, so what is seen here is
// that the start through the shell's process keeps the console and the
// wait); not elevated, it is started directly.
TEST(RunCommandLine, ProcessRunsInANewConsoleTitledAbvShownNormallyAndIsWaitedFor) {
    for (const bool elevated : {true, false}) {
        test::TempFolder folder;
        const std::wstring report = folder.Path() + L"probe.txt";
        Win32CommandLineRunner runner(elevated);
        ASSERT_EQ(
            runner.RunCommandLine(L"\"" + test::WindowsPath(CONSOLE_PROBE_EXE) + L"\" \"" + report + L"\""),
            StartResult::kStarted)
            << "elevated " << elevated;
        // The probe writes only after a pause: the file is there because the
        // runner waited for the process to end.
        EXPECT_EQ(ReadProbeFile(report), "abv|1|1|") << "elevated " << elevated;
    }
}

TEST(RunCommandLine, ACommandThatCannotStartReportsNotStartedAtOnce) {
    for (const bool elevated : {true, false}) {
        Win32CommandLineRunner runner(elevated);
        EXPECT_EQ(runner.RunCommandLine(L"\"Z:\\nowhere\\no such program.exe\""), StartResult::kNotStarted);
        EXPECT_EQ(runner.RunCommandLine(L""), StartResult::kNotStarted);
    }
}

}  // namespace
}  // namespace corvane
