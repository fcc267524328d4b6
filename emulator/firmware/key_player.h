// What the keyboard does when a key goes down or up, from the active
// profile's device record: a default key or a combination sends boot-protocol
// keyboard reports, a macro key plays its part of the macro block, a
// multimedia or launch-program key sends a special-key report to the host.
// Time is simulated: delays advance the timestamps instead of sleeping.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "keyboard_memory.h"

namespace talvern::emulator {

struct KeyEvent {
    enum class Kind { kKeyboardReport, kSpecialReport, kNote };
    Kind kind = Kind::kNote;
    uint32_t at_ms = 0;          // since the key went down or up
    std::vector<uint8_t> bytes;  // 8-byte keyboard report or 64-byte special-key report
    std::string text;            // for notes
};

// Lines like "   0 ms  keyboard 00 00 04 00 00 00 00 00".
std::string FormatEvents(const std::vector<KeyEvent>& events);

class KeyPlayer {
  public:
    explicit KeyPlayer(const KeyboardMemory& memory) : memory_(memory) {}

    std::vector<KeyEvent> Press(uint16_t usage);
    std::vector<KeyEvent> Release(uint16_t usage);

  private:
    struct Timeline;
    std::vector<uint8_t> Entry(uint16_t usage) const;
    void PlayMacro(uint8_t macro_slot, uint8_t repeat_style, uint16_t usage, Timeline& timeline);
    void PlayPart(std::span<const uint8_t> part, uint32_t plays, Timeline& timeline);

    const KeyboardMemory& memory_;
    std::set<uint16_t> toggled_on_;  // usages whose toggle macro is running
    std::set<uint16_t> held_macro_;  // usages whose play-while-held macro is running
};

}  // namespace talvern::emulator
