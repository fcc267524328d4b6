// Starting programs for the signed-in desktop user with that user's own
// rights.
//
// The program runs with administrator rights, and whatever it started
// from its own process would inherit them: a key's program would run as
// administrator without the user ever being asked. While this process is
// elevated, every start goes through the desktop shell instead: the
// shell's "open" is asked of the desktop shell itself (it runs it in its
// own process), and a command line is started with the token of the
// shell's process. When no desktop shell can be reached, nothing is
// started: a start is never made with this program's rights instead.
#pragma once

#include <windows.h>

#include <string>

namespace corvane {

enum class StartResult {
    kStarted,
    // The platform refused the start (no such file, for one).
    kNotStarted,
    // This process is elevated and no desktop shell took the start.
    kNoUnelevatedWay,
};

// true when this process runs with a full administrator token.
[[nodiscard]] bool ThisProgramIsElevated();

// The shell's "open" of a file (parameters may be empty). Elevated, the
// desktop shell runs it and tells nothing of the outcome: kStarted means
// the shell took it.
[[nodiscard]] StartResult OpenAsDesktopUser(bool elevated, HWND owner, const std::wstring& file,
                                            const std::wstring& parameters, int show);

// CreateProcess of a command line (without inheriting handles) as the
// desktop user; info receives both handles on kStarted.
[[nodiscard]] StartResult CreateProcessAsDesktopUser(bool elevated, std::wstring& commandLine,
                                                     DWORD creationFlags, STARTUPINFOW& startup,
                                                     PROCESS_INFORMATION& info);

}  // namespace corvane
