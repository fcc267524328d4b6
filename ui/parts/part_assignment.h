// What each part of the parts module plays: a macro of the current set with
// its play mode, kept by the program while it runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/parts/parts_geometry.h"

namespace corvane {

struct PartAssignment {
    uint8_t macro = 0;  // macro index + 1; 0: no macro
    uint8_t playMode = 0;
    uint16_t repeatCount = 0;
    std::wstring name;  // the macro's name; the part's tooltip
};

using PartAssignments = std::array<PartAssignment, kPartCount>;

}  // namespace corvane
