// The parts module's assignments as the program keeps them: the section
// "parts" of the list file "profile\Parts", one key per part that plays a
// macro ("part_01" for part 0), its value "macro,play mode,repeat count,name"
// (macro = the macro's index + 1). The parts module holds nothing itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr int kKeptPartCount = 24;

struct KeptPartAssignment {
    uint8_t macro = 0;  // macro index + 1; 0: no macro
    uint8_t playMode = 0;
    uint16_t repeatCount = 0;
    std::u16string name;

    bool operator==(const KeptPartAssignment&) const = default;
};

using KeptPartAssignments = std::array<KeptPartAssignment, kKeptPartCount>;

// existingText with its parts section replaced by the assignments.
std::u16string ComposePartAssignments(std::u16string_view existingText, const KeptPartAssignments& parts);

// The assignments a list text holds. A value that is not four fields of
// numbers in range (macro 1..16, play mode 1..4, repeat count 0..99) and a
// name leaves its part without a macro.
KeptPartAssignments ReadPartAssignments(std::u16string_view text);

}  // namespace corvane
