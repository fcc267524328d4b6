/*
 * Finds the stored record for a reported key and translates its kind into an action for the host.
 * It only describes the action; carrying it out is left to the caller.
 */
#include "device/host_action.h"

#include "model/key_assignment.h"

namespace corvane {
namespace {

constexpr uint8_t kKeyWithoutCode = 0xFF;
constexpr uint16_t kCalculatorCode = 0xB6;
constexpr uint16_t kComputerFolderCode = 0xB7;

// The first entry in table order without a virtual-key code; kSlotCount when none.
uint8_t FirstSlotWithoutVirtualKey(const KeyTable& table) {
    for (size_t slot = 0; slot < table.size(); ++slot) {
        if (table[slot].virtualKey == 0) return static_cast<uint8_t>(slot);
    }
    // This value is one past the last slot, so the range check in HostActionForKey turns it into
    // no action.
    return kSlotCount;
}

HostAction MultimediaAction(const MultimediaFunctionKey& function) {
    HostAction action;
    if (function.virtualKey == kCalculatorCode) {
        action.kind = HostAction::Kind::OpenCalculator;
    } else if (function.virtualKey == kComputerFolderCode) {
        action.kind = HostAction::Kind::OpenComputerFolder;
    } else {
        action.kind = HostAction::Kind::PressKey;
        // The action has room for one byte, so just the low eight bits are kept.
        action.virtualKey = static_cast<uint8_t>(function.virtualKey & 0xFF);
    }
    return action;
}

}  // namespace

HostAction HostActionForKey(const KeyTable& table, const ProfileRecord& profile, uint8_t key) {
    // 0xFF is replaced before the range check, which would otherwise reject it.
    const int slot = key == kKeyWithoutCode ? FirstSlotWithoutVirtualKey(table) : key;
    if (slot >= kSlotCount) return {};
    const KeyRecord& record = profile.keys[slot];
    switch (record.kind) {
        case kKindMultimedia:
            return MultimediaAction(MultimediaFunctionKeyOf(record));
        case kKindLaunchProgram:
            // The 0 fills virtualKey, which a launch does not use.
            return HostAction{HostAction::Kind::LaunchProgram, 0, ProgramLaunchOf(record).path};
        default:
            return {};
    }
}

}  // namespace corvane
