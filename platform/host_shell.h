// The seam between the program and the shell for the keyboard's host
// actions: opening a file with the shell and pressing a key for the user.
// Tests put their own in place to see what the program asked for.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/desktop_user.h"

namespace corvane {

class HostShell {
  public:
    virtual ~HostShell() = default;
    // The shell's "open" of one file (a program, a folder) for the desktop
    // user, with that user's rights: file is a path, never a command line;
    // parameters may be empty.
    [[nodiscard]] virtual StartResult OpenFile(HWND owner, const std::wstring& file,
                                               const std::wstring& parameters, int show) = 0;
    // One press of a key: down, then up.
    virtual void PressKey(uint8_t virtualKey) = 0;
};

class Win32HostShell final : public HostShell {
  public:
    // elevated: whether this process has administrator rights to keep from
    // what it opens (tests choose).
    explicit Win32HostShell(bool elevated = ThisProgramIsElevated()) : elevated_(elevated) {}
    [[nodiscard]] StartResult OpenFile(HWND owner, const std::wstring& file, const std::wstring& parameters,
                                       int show) override;
    void PressKey(uint8_t virtualKey) override;

  private:
    bool elevated_;
};

}  // namespace corvane
