/*
 * Holds the table that ties function numbers to device codes, virtual keys and names, and builds
 * lookups and key texts from it.
 */
#include "model/multimedia_functions.h"

namespace corvane {

// A row's position is its function number, which key records and device entries carry, so rows
// must keep their order.
const std::array<MultimediaFunction, kMultimediaFunctionCount> kMultimediaFunctions = {{
    {0xED, 0xB4, u" Email "},
    {0xEE, 0xB6, u" Calculator "},
    {0xEF, 0xB7, u" My computer "},
    {0xF3, 0xB0, u" Next track "},
    {0xF2, 0xB1, u" Previous track "},
    {0xF1, 0xB2, u" Media stop "},
    {0xF0, 0xB3, u" Media play/pause"},
    {0xF6, 0xAF, u" Volume + "},
    {0xF5, 0xAE, u" Volume - "},
    {0xF7, 0xAA, u" Web: Search "},
    {0xF8, 0xAC, u" Web: Home "},
    {0xF9, 0xA6, u" Web: Back "},
    {0xFA, 0xA7, u" Web: Forward "},
    {0xFC, 0xA8, u" Web: Refresh "},
    {0xFB, 0xA9, u" Web: Stop "},
    {0xFD, 0xAB, u" Web: Favorites"},
    {0xF4, 0xAD, u""},
    {0xEC, 0xB5, u""},
    {0x00, 0x00, u""},
}};

int MultimediaFunctionOfDeviceCode(uint8_t code) {
    // Returns the row position: 0xF6 gives 7.
    for (int n = 0; n < kMultimediaFunctionCount; ++n)
        if (kMultimediaFunctions[n].deviceCode == code) return n;
    return -1;
}

// Spaces inside the parts are kept: " Email " and " Key" end up with three spaces between the
// words.
std::u16string MultimediaKeyText(std::u16string_view functionName, std::u16string_view keyWord) {
    std::u16string text(functionName);
    text += u' ';
    text += keyWord;
    return text;
}

MultimediaKeyTexts EnglishMultimediaKeyTexts() {
    MultimediaKeyTexts texts;
    // The text array has room for the named functions only.
    for (int n = 0; n < kNamedMultimediaFunctions; ++n)
        texts[n] = MultimediaKeyText(kMultimediaFunctions[n].englishName, u" Key");
    return texts;
}

}  // namespace corvane
