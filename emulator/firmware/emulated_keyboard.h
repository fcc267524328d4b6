// The whole emulated keyboard as the server drives it: its memory and
// firmware, its keys, whether it and the parts module are plugged in, and
// what each control command does. The server owns the I/O (pipes, device
// broadcasts, the state file) and calls this under one lock.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "control_request.h"
#include "firmware.h"
#include "key_player.h"
#include "state_dump.h"

namespace talvern::emulator {

enum class DeviceChange { kKeyboardArrived, kKeyboardRemoved, kPartsArrived, kPartsRemoved };

struct ControlResult {
    bool ok = true;
    std::string text;                          // for the controller
    std::vector<ReportBytes> special_reports;  // for the host's special-key channel
    std::optional<DeviceChange> change;        // to broadcast
    bool drop_links = false;                   // the keyboard went away: close the host's links
    bool await_gui_state = false;              // the host should answer with a GUI state block
    bool stop = false;
};

class EmulatedKeyboard {
  public:
    EmulatedKeyboard(KeyboardMemory memory, FirmwareSettings settings, Firmware::Clock now_ms);
    // The firmware and the player refer to memory_: the object stays where it was made.
    EmulatedKeyboard(const EmulatedKeyboard&) = delete;
    EmulatedKeyboard& operator=(const EmulatedKeyboard&) = delete;

    bool plugged() const { return plugs_.keyboard; }
    // A report from the host's command channel on link; replies in order.
    std::vector<ReportBytes> HandleReport(std::span<const uint8_t> report, LinkId link = 0) {
        return firmware_.Handle(report, link);
    }
    void HostLeft(LinkId link) { firmware_.LinkClosed(link); }
    // Asked after each report of a command channel: true once the countdown of
    // "drop-link-after" ends with that report, whose link then closes
    // without sending its replies (a cable pulled at that very report).
    bool LinkDropDue();
    ControlResult Control(const ControlRequest& request);

    const KeyboardMemory& memory() const { return memory_; }
    uint64_t gui_state_count() const { return firmware_.gui_state_count(); }
    // True once after each change of memory, which the server then saves.
    bool TakeMemoryChanged();

  private:
    ControlResult Plug(bool keyboard, bool in);
    ControlResult KeyAction(bool press, uint16_t usage);
    ControlResult SwitchProfile(uint8_t profile);
    static ReportBytes SpecialReport(uint8_t code, uint8_t byte2);

    KeyboardMemory memory_;
    Firmware firmware_;
    KeyPlayer player_;
    PlugState plugs_;
    bool control_changed_memory_ = false;
    std::optional<uint32_t> reports_before_drop_;
};

}  // namespace talvern::emulator
