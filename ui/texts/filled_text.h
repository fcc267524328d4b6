// Texts with places for values: "{1}", "{2}", ... in the translations, filled
// in with the values in order, so that each language puts them where its
// sentence needs them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane {

// text with {1}, {2}, ... replaced by the values in order; a place without a
// value stays as it is.
std::wstring FillIn(std::wstring_view text, std::initializer_list<std::wstring_view> values);

}  // namespace corvane
