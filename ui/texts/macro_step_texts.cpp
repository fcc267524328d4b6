/*
 * Formats delay labels, picks the notices for full sets and macros by language, and parses numbers
 * typed by the user.
 */
#include "ui/texts/macro_step_texts.h"

#include <array>
#include <cerrno>
#include <cwchar>

namespace corvane {
namespace {

// The limit is written out in each translation, so changing it means editing all seven texts; the
// same holds for kStepsFull.
constexpr std::array<const wchar_t*, 7> kSetFull = {
    L"A profile can hold at most 16 macros.",
    L"設定檔最多只能包含 16 個巨集。",
    L"配置文件最多只能包含 16 个宏。",
    L"Ein Profil kann höchstens 16 Makros enthalten.",
    L"プロファイルに入れられるマクロは最大 16 個です。",
    L"프로필에는 최대 16개의 매크로까지 넣을 수 있습니다.",
    L"Профиль может содержать не более 16 макросов.",
};

constexpr std::array<const wchar_t*, 7> kStepsFull = {
    L"A macro can hold at most 333 steps.",
    L"巨集最多只能包含 333 個步驟。",
    L"宏最多只能包含 333 个步骤。",
    L"Ein Makro kann höchstens 333 Schritte enthalten.",
    L"マクロに入れられるステップは最大 333 個です。",
    L"매크로에는 최대 333단계까지 넣을 수 있습니다.",
    L"Макрос может содержать не более 333 шагов.",
};

const wchar_t* InLanguage(const std::array<const wchar_t*, 7>& texts, uint8_t language) {
    return texts[language < texts.size() ? language : 0];
}

}  // namespace

std::wstring DelayLabel(uint32_t milliseconds, std::wstring_view secondsText, DelayLabelForm form) {
    // The three decimals are written digit by digit to keep leading zeros: 12045 ms leaves 45,
    // which gives 0, 4 and 5, so the label starts with "12.045".
    const uint32_t fraction = milliseconds % 1000;
    std::wstring label = std::to_wstring(milliseconds / 1000) + L"." + std::to_wstring(fraction / 100) +
                         std::to_wstring(fraction / 10 % 10) + std::to_wstring(fraction % 10);
    if (form == DelayLabelForm::kInserted) label += L' ';
    label += secondsText;
    if (form == DelayLabelForm::kInserted) label += L' ';
    return label;
}

const wchar_t* MacroSetFullNotice(uint8_t language) {
    return InLanguage(kSetFull, language);
}

const wchar_t* MacroStepsFullNotice(uint8_t language) {
    return InLanguage(kStepsFull, language);
}

TypedNumber ReadTypedNumber(std::wstring_view text) {
    // A view need not end in a null character, which wcstoll relies on.
    const std::wstring copy(text);
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it, so an old ERANGE would make a good
    // number invalid.
    errno = 0;
    const long long value = std::wcstoll(copy.c_str(), &end, 10);
    // Without digits end stays at the start of the text: "abc" fails here, while an empty text is
    // already at its end and passes as 0.
    if (*end != L'\0' || errno == ERANGE) return {false, 0};
    return {true, value};
}

}  // namespace corvane
