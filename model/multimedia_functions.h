// The multimedia and system functions a key can be given (key record kind 2):
// function number, the keyboard's device code, the virtual-key code the host
// acts on, and the English name. The panel offers 0..15; 16..18 only arrive
// from the keyboard and have no name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr int kMultimediaFunctionCount = 19;
inline constexpr int kNamedMultimediaFunctions = 16;

struct MultimediaFunction {
    uint8_t deviceCode;
    uint8_t virtualKey;
    std::u16string_view englishName;  // empty for 16..18
};

extern const std::array<MultimediaFunction, kMultimediaFunctionCount> kMultimediaFunctions;

// The first function whose device code equals code; -1 when none. A code of
// 0 finds function 18.
int MultimediaFunctionOfDeviceCode(uint8_t code);

// The text a kind-2 record carries: "%s %s" of the function's name and the
// language's key word.
std::u16string MultimediaKeyText(std::u16string_view functionName, std::u16string_view keyWord);

// The key texts of functions 0..15 in the current language, for decoding
// kind-2 entries; the screens build them from their language texts.
using MultimediaKeyTexts = std::array<std::u16string, kNamedMultimediaFunctions>;

MultimediaKeyTexts EnglishMultimediaKeyTexts();

}  // namespace corvane
