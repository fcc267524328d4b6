// The emulator's state for people and scripts: every profile's settings and
// non-default entries decoded per usage, its macro index and the steps of
// each macro part, the firmware version, the active profile, the GUI state
// block, and the plug states.
#pragma once

#include <string>

#include "keyboard_memory.h"

namespace talvern::emulator {

struct PlugState {
    bool keyboard = true;
    bool parts_module = false;
};

std::string DumpText(const KeyboardMemory& memory, const PlugState& plugs);
std::string DumpJson(const KeyboardMemory& memory, const PlugState& plugs);

}  // namespace talvern::emulator
