// Running CorvaneSE.exe from a test: a private program folder, the process,
// its windows and its message boxes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/scoped_win.h"

namespace corvane::test {

// A message box the program shows: its caption and text.
struct ShownNotice {
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text;
};

class ProgramProcess {
  public:
    ProgramProcess() = default;
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts exePath with the given current folder and environment additions;
    // arguments follow the quoted path after a blank.
    bool Start(const std::wstring& exePath, const std::wstring& currentFolder,
               const std::vector<std::pair<std::wstring, std::wstring>>& environment = {},
               const std::wstring& arguments = {});

    DWORD Id() const { return id_; }
    // Waits for the process to end; true when it did within timeoutMs.
    bool WaitForExit(DWORD timeoutMs);
    bool HasExited() const;

    // A top-level window of the process with the given class name, waiting up to timeoutMs.
    HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs) const;
    // A message box of the process, waiting up to timeoutMs; window is null when none came.
    ShownNotice WaitForNotice(DWORD timeoutMs) const;
    // Answers a message box with OK.
    static void Dismiss(const ShownNotice& notice);

  private:
    win::Handle process_;
    DWORD id_ = 0;
};

// Pumps this thread's messages for ms milliseconds.
void PumpMessages(DWORD ms);

}  // namespace corvane::test
