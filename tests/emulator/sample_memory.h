// A keyboard's memory with something in every part the state file keeps.
#pragma once

#include "keyboard_memory.h"

namespace talvern::emulator {

inline KeyboardMemory SampleMemory() {
    KeyboardMemory memory;
    memory.firmware = {2, 0x13};
    memory.current_profile = 3;
    memory.gui_state = std::array<uint8_t, 6>{0xAC, 1, 2, 3, 4, 5};
    memory.profiles[1].device_record[8 + 4 * 4] = 0x10;
    memory.profiles[2].macro_index[0] = 10;
    memory.profiles[3].macro_block.assign(6144, 0x87);
    return memory;
}

}  // namespace talvern::emulator
