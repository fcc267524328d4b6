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

TEST(RunCommandLine, ProcessRunsInANewConsoleTitledAbvShownNormallyAndIsWaitedFor) {
    test::TempFolder folder;
    const std::wstring report = folder.Path() + L"probe.txt";
    Win32CommandLineRunner runner;
    ASSERT_TRUE(
        runner.RunCommandLine(L"\"" + test::WindowsPath(CONSOLE_PROBE_EXE) + L"\" \"" + report + L"\""));
    // The probe writes only after a pause: the file is there because the
    // runner waited for the process to end.
    EXPECT_EQ(ReadProbeFile(report), "abv|1|1|");
}

TEST(RunCommandLine, ACommandThatCannotStartReportsFalseAtOnce) {
    Win32CommandLineRunner runner;
    EXPECT_FALSE(runner.RunCommandLine(L"\"Z:\\nowhere\\no such program.exe\""));
    EXPECT_FALSE(runner.RunCommandLine(L""));
}

}  // namespace
}  // namespace corvane
