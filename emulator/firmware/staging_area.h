// Where the keyboard keeps the macro writes of one apply until the apply is
// whole: a macro block and its macro index wait here, for one profile and
// one host link, and become current together with the device record that
// ends the apply. A link that closes, a keyboard that is pulled and a new
// apply drop what waits, so memory never holds part of an apply.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "keyboard_memory.h"

namespace talvern::emulator {

// Which host link a report came on; a USB keyboard has only one.
using LinkId = uint32_t;

class StagingArea {
  public:
    // A macro block starts a new apply: whatever waited before is dropped.
    void StageBlock(LinkId link, uint8_t profile, std::span<const uint8_t> block);
    // The index joins the block its link staged for the profile, or waits alone.
    void StageIndex(LinkId link, uint8_t profile, std::span<const uint8_t> index);

    // kStagedBlock | kStagedIndex of what link staged for profile.
    uint8_t PartsOf(LinkId link, uint8_t profile) const;
    bool HeldBy(LinkId link) const { return staged_ && staged_->link == link; }

    // Makes what waits current in memory and empties the area.
    void CommitInto(KeyboardMemory& memory);
    void Discard() { staged_.reset(); }
    void DiscardOf(LinkId link);

  private:
    struct Staged {
        LinkId link = 0;
        uint8_t profile = 0;
        std::optional<std::vector<uint8_t>> block;
        std::optional<std::array<uint8_t, kMacroIndexSize>> index;
    };
    std::optional<Staged> staged_;
};

}  // namespace talvern::emulator
