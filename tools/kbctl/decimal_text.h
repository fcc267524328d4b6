// Numbers in kbctl's texts: base-10 digits, a minus sign when negative.
#pragma once

#include <string>

namespace corvane::kbctl {

inline std::u16string DecimalText(long long value) {
    std::u16string out;
    for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
    return out;
}

// A profile 0..3 as users count it, 1..4.
inline std::u16string ProfileNumberText(int profile) {
    return DecimalText(profile + 1);
}

}  // namespace corvane::kbctl
