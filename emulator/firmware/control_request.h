// The emulator's control commands, one line of text each, as scripts send
// them (the same words as the command line):
//   plug | unplug | parts-plug | parts-unplug | press SLOT | press --usage U |
//   release SLOT | release --usage U | switch-profile N (1-4) | ask-gui-state |
//   dump [--json] | factory-reset | drop-link-after N | status | stop
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvern::emulator {

struct ControlRequest {
    enum class Verb {
        kPlug,
        kUnplug,
        kPartsPlug,
        kPartsUnplug,
        kPress,
        kRelease,
        kSwitchProfile,
        kAskGuiState,
        kDump,
        kFactoryReset,
        kDropLinkAfter,
        kStatus,
        kStop,
    };
    Verb verb = Verb::kStatus;
    uint16_t usage = 0;    // press, release
    uint8_t profile = 0;   // switch-profile, 0-based
    bool json = false;     // dump
    uint32_t reports = 0;  // drop-link-after
};

struct ParsedControl {
    std::optional<ControlRequest> request;
    std::string error;  // why the words were refused
};

ParsedControl ParseControl(const std::vector<std::string>& words);
ParsedControl ParseControlLine(std::string_view line);
// The words of a request again, one line, for sending it to the running emulator.
std::string ControlLine(const std::vector<std::string>& words);

}  // namespace talvern::emulator
