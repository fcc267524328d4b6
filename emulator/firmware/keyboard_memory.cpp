/*
 * Resets by assigning a default-constructed memory, carrying the firmware version across the
 * assignment.
 */
#include "keyboard_memory.h"

namespace talvern::emulator {

void FactoryReset(KeyboardMemory& memory) {
    const FirmwareVersion firmware = memory.firmware;
    memory = KeyboardMemory{};
    memory.firmware = firmware;
}

}  // namespace talvern::emulator
