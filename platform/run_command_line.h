// Running a command line for the program's own links: the process gets a
// new console titled "abv", shown normally, which is brought to the
// foreground; the caller waits until the process has ended. The process
// runs as the desktop user, without this program's administrator rights.
#pragma once

#include <string>

#include "platform/desktop_user.h"

namespace corvane {

// The seam between the program and the platform's process start, so that
// tests see the command lines the program runs.
class CommandLineRunner {
  public:
    virtual ~CommandLineRunner() = default;
    // kStarted when the process was started; it has ended when this returns.
    [[nodiscard]] virtual StartResult RunCommandLine(std::wstring commandLine) = 0;
};

// The console's title, by which its window is brought to the foreground.
inline constexpr const wchar_t* kCommandConsoleTitle = L"abv";

class Win32CommandLineRunner final : public CommandLineRunner {
  public:
    // elevated: whether this process has administrator rights to keep from
    // what it runs (tests choose).
    explicit Win32CommandLineRunner(bool elevated = ThisProgramIsElevated()) : elevated_(elevated) {}
    [[nodiscard]] StartResult RunCommandLine(std::wstring commandLine) override;

  private:
    bool elevated_;
};

}  // namespace corvane
