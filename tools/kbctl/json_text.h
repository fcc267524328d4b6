// Writing JSON values: strings quoted and escaped, so any key name, macro
// name or path comes out as valid JSON.
#pragma once

#include <string>
#include <string_view>

namespace corvane::kbctl {

// text as a JSON string literal, quotes included.
std::u16string JsonString(std::u16string_view text);

std::u16string JsonNumber(long long value);

}  // namespace corvane::kbctl
