// What is in front: a window of another program, known by the path of its
// executable, or one of this program's own windows.
#pragma once

#include <string>

#include "model/auto_profile_rules.h"

namespace corvane {

struct FrontProgram {
    // The executable's full path; empty when the platform would not tell it.
    std::u16string imagePath;
    bool own = false;
};

// Both name the same program in front: both ours, or the same executable.
inline bool SameFront(const FrontProgram& a, const FrontProgram& b) {
    return a.own == b.own && (a.own || SameProgram(a.imagePath, b.imagePath));
}

}  // namespace corvane
