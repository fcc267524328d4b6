#include "ui/texts/combo_items.h"

#include "ui/texts/language_texts.h"

namespace corvane {

std::array<ComboFill, 3> CombosFilledForLanguage(uint8_t language) {
    const wchar_t* const pleaseSelect = LanguageText(kPleaseSelectText, language);
    return {{
        {L"basiccommandcombo", LanguageTextItems(kBasicCommandTexts, language), kComboItemHotTextColor,
         pleaseSelect},
        {L"additionalcommandcombo", LanguageTextItems(kAdditionalCommandTexts, language),
         kComboItemHotTextColor, pleaseSelect},
        {L"multimediakeycombo", LanguageTextItems(kMultimediaTexts, language), nullptr, nullptr},
    }};
}

std::span<const wchar_t* const> LanguageComboItems() {
    // The names are one text of seven entries, one per language; their
    // entries are consecutive, which makes them the combo's item list.
    const wchar_t* const* first = &LanguageTextItems(kLanguageNames, 0)[0];
    return {first, kLanguageCount};
}

uint8_t LanguageComboSelection(uint32_t storedLanguage) {
    constexpr uint32_t kLastLanguage = kLanguageCount - 1;
    return static_cast<uint8_t>(storedLanguage > kLastLanguage ? kLastLanguage : storedLanguage);
}

}  // namespace corvane
