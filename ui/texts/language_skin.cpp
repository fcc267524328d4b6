/*
 * Derives the skin folder and the default font from the language index, with a fallback for other
 * indexes.
 */
#include "ui/texts/language_skin.h"

namespace corvane {

namespace {
constexpr const wchar_t* kSkinFolderBase = L"TalvernSkin";
}

std::wstring LanguageSkinFolder(uint32_t language) {
    std::wstring folder = kSkinFolderBase;
    // Adding to L'0' yields a single digit, which the range check guarantees.
    if (language >= 1 && language <= 6) folder += static_cast<wchar_t>(L'0' + language);
    return folder;
}

int LanguageDefaultFont(uint8_t language) {
    switch (language) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 3;
        default:
            return 0;
    }
}

}  // namespace corvane
