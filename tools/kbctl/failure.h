// A failure of a command: its exit code and the message that explains it.
#pragma once

#include <string>

#include "tools/kbctl/exit_codes.h"

namespace corvane::kbctl {

struct Failure {
    ExitCode code;
    std::u16string message;
};

}  // namespace corvane::kbctl
