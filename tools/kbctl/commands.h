// The kbctl commands over the program's own operations: the read-back and
// Apply profile of the model, the profile files and macro library of
// storage, and the keyboard through the device library interface. Each
// returns its exit code; results go to the output's result stream,
// explanations of failures to its message stream.
#pragma once

#include <optional>
#include <string>

#include "model/configuration_data.h"
#include "model/device_library.h"
#include "model/host_services.h"
#include "tools/kbctl/exit_codes.h"
#include "tools/kbctl/output.h"

namespace corvane::kbctl {

// Longer than another program's restore of every profile with full macro blocks.
inline constexpr uint32_t kDefaultBusyWaitMs = 60000;

struct CommandContext {
    DeviceLibrary& device;
    HostServices& host;  // the notices the program shows for the same outcomes, pauses
    ConfigurationData& data;
    Output& output;
    std::wstring programFolder;  // where the program keeps its files, with a trailing backslash
    // How long a write waits while another program writes to the keyboard.
    uint32_t busyWaitMs = kDefaultBusyWaitMs;
};

// Paths are full paths.
ExitCode RunStatus(CommandContext& context);
ExitCode RunBackup(CommandContext& context, const std::wstring& folder);
ExitCode RunRestore(CommandContext& context, const std::wstring& folder, std::optional<int> profile);
ExitCode RunShow(CommandContext& context, int profile, bool json);
ExitCode RunApply(CommandContext& context, int profile, const std::wstring& file,
                  const std::optional<std::wstring>& macros);
ExitCode RunUse(CommandContext& context, int profile);

}  // namespace corvane::kbctl
