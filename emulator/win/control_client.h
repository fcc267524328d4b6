// Sends one control command to the running emulator and prints its answer.
#pragma once

#include <string>

namespace talvern::emulator {

enum ControlExit { kControlDone = 0, kControlRefused = 1, kControlNoEmulator = 3 };

// line: the command words and a line break. Prints the answer to stdout.
ControlExit SendControl(const std::wstring& pipe_name, const std::string& line);

}  // namespace talvern::emulator
