// Controls whose place depends on the language: the texts beside them are
// longer in some languages (the skins draw the captions for these places).
#pragma once

#include <cstdint>
#include <span>

namespace corvane {

struct LanguagePosition {
    const wchar_t* control;
    const wchar_t* pos;
};

// The "pos" attributes of the language's controls (macro page, settings,
// the four save and four default buttons of the profile bar).
std::span<const LanguagePosition> LanguagePositions(uint8_t language);

// The quit button's hot image: its lit caption exists in languages 0-2 only.
const wchar_t* QuitButtonHotImage(uint8_t language);

}  // namespace corvane
