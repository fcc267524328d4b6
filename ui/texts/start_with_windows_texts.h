// Texts of starting with Windows: the tray menu's check item and the notices
// when the Task Scheduler refuses, in the seven languages (index 0 English,
// 1 Traditional Chinese, 2 Simplified Chinese, 3 German, 4 Japanese,
// 5 Korean, 6 Russian).
#pragma once

#include <cstdint>

namespace corvane {

enum class StartWithWindowsText : uint8_t {
    kMenuItem,
    // Followed by the scheduler's error code.
    kNotRegistered,
    kNotRemoved,
};
inline constexpr int kStartWithWindowsTextCount = 3;

// A language index outside 0..6 gives English.
const wchar_t* StartWithWindowsTextOf(StartWithWindowsText text, uint8_t language);

}  // namespace corvane
