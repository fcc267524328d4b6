// What the host does when the keyboard reports a key whose function it
// cannot carry out itself: a system function or a program to launch.
#pragma once

#include <cstdint>
#include <string>

#include "model/key_table.h"
#include "model/profile_record.h"

namespace corvane {

struct HostAction {
    enum class Kind : uint8_t {
        None,
        OpenCalculator,
        OpenComputerFolder,
        PressKey,       // a media or browser key: virtualKey pressed and released
        LaunchProgram,  // path
    };
    Kind kind = Kind::None;
    uint8_t virtualKey = 0;
    std::u16string path;
};

// The action for the reported key of the current profile. Key 0xFF stands
// for the first key-table entry without a virtual-key code; keys past the
// table, and keys of other kinds than multimedia and launch, have none.
HostAction HostActionForKey(const KeyTable& table, const ProfileRecord& profile, uint8_t key);

}  // namespace corvane
