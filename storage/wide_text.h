// The model keeps texts as char16_t, the Win32 API takes wchar_t: the same
// UTF-16 units on Windows, copied across.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide characters");

inline std::wstring WideOf(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

inline std::u16string Utf16Of(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace corvane
