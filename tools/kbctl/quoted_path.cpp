/*
 * Wraps a path in single quotes, copying its units one for one and leaving quotes inside as they
 * are.
 */
#include "tools/kbctl/quoted_path.h"

namespace corvane::kbctl {

std::u16string QuotedPath(const std::wstring& path) {
    std::u16string quoted;
    quoted.reserve(path.size() + 2);
    quoted += u'\'';
    for (wchar_t unit : path) quoted += static_cast<char16_t>(unit);
    quoted += u'\'';
    return quoted;
}

}  // namespace corvane::kbctl
