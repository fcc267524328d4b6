#include "tools/kbctl/console_notices.h"

#include <string>

namespace corvane::kbctl {
namespace {

std::u16string TextOfWide(const wchar_t* text) {
    std::u16string out;
    for (; text != nullptr && *text != L'\0'; ++text) out += static_cast<char16_t>(*text);
    return out;
}

// Notices end in a line break of their own sometimes ("Load ... Fail !\n").
std::u16string WithoutTrailingBreaks(std::u16string text) {
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    return text;
}

}  // namespace

void ConsoleNotices::ShowNotice(const wchar_t* text, const wchar_t* caption) {
    output_.Message(TextOfWide(caption) + u": " + WithoutTrailingBreaks(TextOfWide(text)) + u"\n");
}

}  // namespace corvane::kbctl
