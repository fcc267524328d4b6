/*
 * Formats the zero-based profile number plus one with at least two digits, so 0 is shown as 01.
 */
#include "ui/profile_display/profile_display_text.h"

#include <cwchar>

namespace corvane {

std::wstring ProfileDisplayText(uint8_t language, uint32_t profileShown) {
    const wchar_t* format =
        language == 1 || language == 2 ? L"  目前使用配置模式 %2.2d !" : L"Profile %2.2d is selected!";
    wchar_t text[64] = {};
    std::swprintf(text, 64, format, static_cast<int>(profileShown + 1));
    return text;
}

}  // namespace corvane
