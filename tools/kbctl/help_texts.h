// The --help texts: the overview of all commands and one text per command.
#pragma once

#include <optional>
#include <string_view>

#include "tools/kbctl/command_line.h"

namespace corvane::kbctl {

// The overview without a topic, else the command's own text.
std::u16string_view HelpText(std::optional<Command> topic);

}  // namespace corvane::kbctl
