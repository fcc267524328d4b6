// Running a command line for the program's own links: the process gets a
// new console titled "abv", shown normally, which is brought to the
// foreground; the caller waits until the process has ended.
#pragma once

#include <string>

namespace corvane {

// The seam between the program and the platform's process start, so that
// tests see the command lines the program runs.
class CommandLineRunner {
  public:
    virtual ~CommandLineRunner() = default;
    // true when the process was started; it has ended when this returns.
    virtual bool RunCommandLine(std::wstring commandLine) = 0;
};

// The console's title, by which its window is brought to the foreground.
inline constexpr const wchar_t* kCommandConsoleTitle = L"abv";

class Win32CommandLineRunner final : public CommandLineRunner {
  public:
    bool RunCommandLine(std::wstring commandLine) override;
};

}  // namespace corvane
