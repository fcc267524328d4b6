// Runs a setup or uninstall program to its very end. An uninstaller copies
// itself to the temporary folder, starts the copy and ends at once; the copy
// does the work, so the wait covers every process the program starts.
#pragma once

#include <windows.h>

#include <string>

namespace corvane::test {

struct SetupRun {
    bool finished = false;  // every process ended within the time allowed
    DWORD exitCode = 0;     // the exit code of the program started
};

// commandLine: the program's quoted path and its arguments.
SetupRun RunSetupProgram(const std::wstring& commandLine, DWORD timeoutMs);

}  // namespace corvane::test
