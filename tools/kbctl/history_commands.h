// kbctl history, diff, revert, export and import: the configuration history
// the program and kbctl keep before every change that reaches the keyboard,
// and the whole setup in one file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "storage/configuration_snapshot.h"
#include "tools/kbctl/commands.h"
#include "tools/kbctl/failure.h"

namespace corvane::kbctl {

ExitCode RunHistory(CommandContext& context);
// Entry a against entry b, or against what the keyboard and the files hold
// now when there is no b.
ExitCode RunDiff(CommandContext& context, uint32_t a, std::optional<uint32_t> b);
ExitCode RunRevert(CommandContext& context, uint32_t entry);
ExitCode RunExport(CommandContext& context, const std::wstring& file);
ExitCode RunImport(CommandContext& context, const std::wstring& file);

// Keeps what the keyboard holds of the profiles in the history before a
// change of source writes them, and gives it back (a multi-profile write
// puts it back when a later profile is refused); a failure to say why the
// change is not made.
std::variant<ConfigurationSnapshot, Failure> KeepBeforeChange(CommandContext& context,
                                                              std::span<const int> profiles,
                                                              ChangeSource source);
std::optional<Failure> KeepInHistory(CommandContext& context, const ConfigurationSnapshot& before);

}  // namespace corvane::kbctl
