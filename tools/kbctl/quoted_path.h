// A path as messages show it: in single quotes.
#pragma once

#include <string>

namespace corvane::kbctl {

std::u16string QuotedPath(const std::wstring& path);

}  // namespace corvane::kbctl
