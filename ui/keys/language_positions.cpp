#include "ui/keys/language_positions.h"

#include <array>

#include "ui/frame/controls.h"
#include "ui/texts/language_texts.h"

namespace corvane {
namespace {

// One control's places in the four groups of languages: 0-2, 3, 4-5, 6.
struct PlaceRow {
    const wchar_t* control;
    std::array<const wchar_t*, 4> pos;
};

constexpr PlaceRow kRows[] = {
    {names::MacroName, {L"147,76,357,99", L"147,76,357,99", L"140,76,350,99", L"147,76,357,99"}},
    {L"macrorenamebtn", {L"369,74,459,97", L"369,74,459,97", L"349,74,459,97", L"369,74,459,97"}},
    {names::IgnoreDelays, {L"42,74,62,94", L"42,74,62,94", L"42,74,62,94", L"29,74,49,94"}},
    {names::InsertDefaultDelay, {L"42,105,62,125", L"42,105,62,125", L"42,105,62,125", L"29,105,49,125"}},
    {names::DefaultDelay, {L"205,106,336,128", L"276,106,407,128", L"205,106,336,128", L"286,106,417,128"}},
    {L"en_tsr_option", {L"361,297,379,315", L"361,297,379,315", L"361,297,379,315", L"361,304,379,322"}},
    {L"ambient_light_no_option", {L"52,296,70,314", L"52,296,70,314", L"52,296,70,314", L"52,296,70,314"}},
    {L"ambient_light_20s_option",
     {L"150,296,168,314", L"150,296,168,314", L"150,296,168,314", L"144,296,162,314"}},
    {L"ambient_light_60s_option",
     {L"245,296,263,314", L"245,296,263,314", L"245,296,263,314", L"234,296,252,314"}},
    // The profile bar has two looks: languages 4-5 take that of 0-2, 6 that of 3.
    {L"kprofile1savebtn", {L"146,500,217,532", L"135,501,206,533", L"146,500,217,532", L"135,501,206,533"}},
    {L"kprofile2savebtn", {L"327,500,398,532", L"316,501,387,533", L"327,500,398,532", L"316,501,387,533"}},
    {L"kprofile3savebtn", {L"509,500,580,532", L"497,501,568,533", L"509,500,580,532", L"497,501,568,533"}},
    {L"kprofile4savebtn", {L"689,500,760,532", L"678,501,749,533", L"689,500,760,532", L"678,501,749,533"}},
    {L"kprofile1defaultbtn",
     {L"222,500,293,532", L"209,501,307,533", L"222,500,293,532", L"209,501,307,533"}},
    {L"kprofile2defaultbtn",
     {L"403,500,474,532", L"390,501,488,533", L"403,500,474,532", L"390,501,488,533"}},
    {L"kprofile3defaultbtn",
     {L"585,500,656,532", L"571,501,669,533", L"585,500,656,532", L"571,501,669,533"}},
    {L"kprofile4defaultbtn",
     {L"765,500,836,532", L"751,501,849,533", L"765,500,836,532", L"751,501,849,533"}},
};

constexpr std::size_t kRowCount = std::size(kRows);

std::size_t GroupOf(uint8_t language) {
    switch (language) {
        case languages::kGerman:
            return 1;
        case languages::kJapanese:
        case languages::kKorean:
            return 2;
        case languages::kRussian:
            return 3;
        default:
            return 0;
    }
}

// Swaps rows and columns: tables[3][5] becomes en_tsr_option with the last place of its row,
// "361,304,379,322".
constexpr std::array<std::array<LanguagePosition, kRowCount>, 4> Tables() {
    std::array<std::array<LanguagePosition, kRowCount>, 4> tables{};
    for (std::size_t group = 0; group < tables.size(); ++group) {
        for (std::size_t row = 0; row < kRowCount; ++row) {
            tables[group][row] = LanguagePosition{kRows[row].control, kRows[row].pos[group]};
        }
    }
    return tables;
}

// Static data, so the spans handed out stay valid as long as the program runs.
constexpr auto kTables = Tables();

}  // namespace

// The view also holds controls whose place is the same in several groups, so applying it after a
// language change leaves nothing at the old language's place.
std::span<const LanguagePosition> LanguagePositions(uint8_t language) {
    return kTables[GroupOf(language)];
}

const wchar_t* QuitButtonHotImage(uint8_t language) {
    return language <= languages::kSimplifiedChinese
               ? L"file='QuitButton3.png' source='0,0,154,41' mask='0xffffffff' "
               : L"file='QuitButton3.png' source='0,0,0,0' mask='0xffffffff' ";
}

}  // namespace corvane
