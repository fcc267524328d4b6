// "kbctl auto": the program's automatic profiles file, read and changed
// without the keyboard. A damaged file is left as it is and changes nothing.
#pragma once

#include <string>

#include "tools/kbctl/command_line.h"
#include "tools/kbctl/exit_codes.h"
#include "tools/kbctl/output.h"

namespace corvane::kbctl {

// programFolder ends with a backslash; invocation.program is as the user typed it.
ExitCode RunAuto(const Invocation& invocation, const std::wstring& programFolder, Output& output);

}  // namespace corvane::kbctl
