// Texts of the keyboard layout choice on the support page, in the seven
// languages (index 0 English, 1 Traditional Chinese, 2 Simplified Chinese,
// 3 German, 4 Japanese, 5 Korean, 6 Russian).
#pragma once

#include <array>
#include <cstdint>

namespace corvane {

// Labels the choice.
const wchar_t* KeyboardLayoutLabel(uint8_t language);

// The items in choice order (storage/program_state.h): the language's
// layout, US, German, Japanese. A language index outside 0..6 gives English.
inline constexpr int kKeyboardLayoutChoiceCount = 4;
std::array<const wchar_t*, kKeyboardLayoutChoiceCount> KeyboardLayoutItems(uint8_t language);

}  // namespace corvane
