// A private emulator for one test: its own pipe name and state file, started
// as a child process and stopped when the test ends, so tests run side by
// side without meeting each other's keyboard. The emulator also ends with the
// test's process however that ends (a crash, a kill at the runner's timeout):
// a keyboard left serving would keep the runner's output pipe open, which
// Wine gives every process it starts, and the runner would wait for it.
#pragma once

#include <windows.h>

#include <string>

#include "win/scoped_win.h"

namespace talvern::testing {

struct ControlAnswer {
    bool ok = false;  // the emulator carried the command out
    std::string text;
};

class EmulatorProcess {
  public:
    // extra_options: appended to "serve --pipe NAME --state FILE".
    explicit EmulatorProcess(std::wstring extra_options = L"--store-ms 20");
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    bool Start();
    // Stops with the "stop" command and waits for the process to end.
    void Stop();
    // One control command over the control pipe.
    ControlAnswer Control(const std::string& line) const;
    // Runs the emulator program itself with arguments (after --pipe NAME); its exit code and
    // output. A run that has not ended within its time is ended and gives -1.
    int RunProgram(const std::wstring& arguments, std::string* output = nullptr) const;

    const std::wstring& pipe_name() const { return pipe_name_; }
    const std::wstring& state_file() const { return state_file_; }
    HANDLE process() const { return process_.get(); }

  private:
    std::wstring pipe_name_;
    std::wstring state_file_;
    std::wstring extra_options_;
    win::Handle process_;
};

// The folder with the library and the emulator.
std::wstring DistFolder();

}  // namespace talvern::testing
