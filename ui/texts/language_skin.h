// What a language selects besides its texts: the skin folder the pictures
// are taken from and the default font of the window.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// "TalvernSkin" for language 0 (and any index outside 1..6), else
// "TalvernSkin" followed by the index ("TalvernSkin5").
std::wstring LanguageSkinFolder(uint32_t language);

// Index of the default font among the fonts of layout 162: 1 for English,
// 2 for Traditional and 3 for Simplified Chinese, 0 for the others.
int LanguageDefaultFont(uint8_t language);

// The colour of labels and links on the window's dark background.
inline constexpr const wchar_t* kDarkBackgroundTextColor = L"#00FF4444";

}  // namespace corvane
