// Texts of the macro editor that are not in the language text table: the
// delay labels of the step list, and the notices of its edits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// Delays are shown as seconds with three decimals and the language's
// " Seconds delay " text. Rows the user inserts have a blank between the
// number and the text and one after it; rows rebuilt from a macro, recorded
// or replayed have the text right after the number.
enum class DelayLabelForm { kInserted, kRebuilt };
std::wstring DelayLabel(uint32_t milliseconds, std::wstring_view secondsText, DelayLabelForm form);

// Caption of the macro editor's message boxes.
inline constexpr const wchar_t* kMacroEditorCaption = L"Notice by APP";
// Text left after the number of a delay.
inline constexpr const wchar_t* kNotANumberNotice = L"Please input the number word .";
// A delay of 0 or less.
inline constexpr const wchar_t* kNotPositiveNotice = L"Please the inputted number should not be 0 .";

// A new macro while the set holds all it can; steps that would not fit
// into the macro. A language index outside 0..6 gives English.
const wchar_t* MacroSetFullNotice(uint8_t language);
const wchar_t* MacroStepsFullNotice(uint8_t language);

// A number the user typed, read as base 10 with leading blanks and a sign
// accepted. Not valid when anything follows the number or it lies outside
// what 64 bits hold; an empty text reads as 0.
struct TypedNumber {
    bool valid;
    long long value;
};
TypedNumber ReadTypedNumber(std::wstring_view text);

}  // namespace corvane
