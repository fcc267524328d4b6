#include "ui/keys/language_positions.h"

#include <array>

namespace corvane {
namespace {

constexpr int kPositionCount = 17;
using Positions = std::array<LanguagePosition, kPositionCount>;

// Languages 0, 1, 2 (and the profile bar of 4 and 5).
constexpr Positions kEnglish = {{
    {L"macronamecombo", L"147,76,357,99"},
    {L"macrorenamebtn", L"369,74,459,97"},
    {L"ignoredelayoption", L"42,74,62,94"},
    {L"insertdelayoption", L"42,105,62,125"},
    {L"defaultdelaytimeedit", L"205,106,336,128"},
    {L"en_tsr_option", L"361,297,379,315"},
    {L"ambient_light_no_option", L"52,296,70,314"},
    {L"ambient_light_20s_option", L"150,296,168,314"},
    {L"ambient_light_60s_option", L"245,296,263,314"},
    {L"kprofile1savebtn", L"146,500,217,532"},
    {L"kprofile2savebtn", L"327,500,398,532"},
    {L"kprofile3savebtn", L"509,500,580,532"},
    {L"kprofile4savebtn", L"689,500,760,532"},
    {L"kprofile1defaultbtn", L"222,500,293,532"},
    {L"kprofile2defaultbtn", L"403,500,474,532"},
    {L"kprofile3defaultbtn", L"585,500,656,532"},
    {L"kprofile4defaultbtn", L"765,500,836,532"},
}};

// Language 3 (and the profile bar of 6).
constexpr Positions kGerman = {{
    {L"macronamecombo", L"147,76,357,99"},
    {L"macrorenamebtn", L"369,74,459,97"},
    {L"ignoredelayoption", L"42,74,62,94"},
    {L"insertdelayoption", L"42,105,62,125"},
    {L"defaultdelaytimeedit", L"276,106,407,128"},
    {L"en_tsr_option", L"361,297,379,315"},
    {L"ambient_light_no_option", L"52,296,70,314"},
    {L"ambient_light_20s_option", L"150,296,168,314"},
    {L"ambient_light_60s_option", L"245,296,263,314"},
    {L"kprofile1savebtn", L"135,501,206,533"},
    {L"kprofile2savebtn", L"316,501,387,533"},
    {L"kprofile3savebtn", L"497,501,568,533"},
    {L"kprofile4savebtn", L"678,501,749,533"},
    {L"kprofile1defaultbtn", L"209,501,307,533"},
    {L"kprofile2defaultbtn", L"390,501,488,533"},
    {L"kprofile3defaultbtn", L"571,501,669,533"},
    {L"kprofile4defaultbtn", L"751,501,849,533"},
}};

// Languages 4 and 5.
constexpr Positions kJapaneseKorean = {{
    {L"macronamecombo", L"140,76,350,99"},
    {L"macrorenamebtn", L"349,74,459,97"},
    {L"ignoredelayoption", L"42,74,62,94"},
    {L"insertdelayoption", L"42,105,62,125"},
    {L"defaultdelaytimeedit", L"205,106,336,128"},
    {L"en_tsr_option", L"361,297,379,315"},
    {L"ambient_light_no_option", L"52,296,70,314"},
    {L"ambient_light_20s_option", L"150,296,168,314"},
    {L"ambient_light_60s_option", L"245,296,263,314"},
    kEnglish[9],
    kEnglish[10],
    kEnglish[11],
    kEnglish[12],
    kEnglish[13],
    kEnglish[14],
    kEnglish[15],
    kEnglish[16],
}};

// Language 6.
constexpr Positions kRussian = {{
    {L"macronamecombo", L"147,76,357,99"},
    {L"macrorenamebtn", L"369,74,459,97"},
    {L"ignoredelayoption", L"29,74,49,94"},
    {L"insertdelayoption", L"29,105,49,125"},
    {L"defaultdelaytimeedit", L"286,106,417,128"},
    {L"en_tsr_option", L"361,304,379,322"},
    {L"ambient_light_no_option", L"52,296,70,314"},
    {L"ambient_light_20s_option", L"144,296,162,314"},
    {L"ambient_light_60s_option", L"234,296,252,314"},
    kGerman[9],
    kGerman[10],
    kGerman[11],
    kGerman[12],
    kGerman[13],
    kGerman[14],
    kGerman[15],
    kGerman[16],
}};

}  // namespace

std::span<const LanguagePosition> LanguagePositions(uint8_t language) {
    switch (language) {
        case 3:
            return kGerman;
        case 4:
        case 5:
            return kJapaneseKorean;
        case 6:
            return kRussian;
        default:
            return kEnglish;
    }
}

const wchar_t* QuitButtonHotImage(uint8_t language) {
    return language <= 2 ? L"file='QuitButton3.png' source='0,0,154,41' mask='0xffffffff' "
                         : L"file='QuitButton3.png' source='0,0,0,0' mask='0xffffffff' ";
}

}  // namespace corvane
