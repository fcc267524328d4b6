// UTF-16 text as UTF-8 bytes, for output that goes to files and pipes.
#pragma once

#include <string>
#include <string_view>

namespace corvane::kbctl {

// A surrogate without its partner becomes U+FFFD.
std::string Utf8Of(std::u16string_view text);

}  // namespace corvane::kbctl
