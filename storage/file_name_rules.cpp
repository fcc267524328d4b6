#include "storage/file_name_rules.h"

namespace corvane {
namespace {

bool IsForbiddenUnit(char16_t unit) {
    if (unit < 0x20) return true;
    constexpr std::u16string_view kForbidden = u"<>:\"/\\|?*";
    return kForbidden.find(unit) != std::u16string_view::npos;
}

char16_t AsciiUpper(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

// Windows counts the superscript digits one to three as port numbers too.
bool IsPortDigit(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || unit == u'\u00B9' || unit == u'\u00B2' || unit == u'\u00B3';
}

// The device part of a name is what comes before its first dot, without
// trailing blanks: "con", "NUL.txt" and "Com1 .log" all open a device.
bool IsDeviceName(std::u16string_view name) {
    std::u16string_view base = name.substr(0, name.find(u'.'));
    while (!base.empty() && base.back() == u' ') base.remove_suffix(1);
    for (std::u16string_view device : {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"})
        if (EqualsIgnoringAsciiCase(base, device)) return true;
    if (base.size() != 4 || !IsPortDigit(base[3])) return false;
    return EqualsIgnoringAsciiCase(base.substr(0, 3), u"COM") ||
           EqualsIgnoringAsciiCase(base.substr(0, 3), u"LPT");
}

}  // namespace

bool IsPlainFileName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    return name.find_first_of(u"\\/:") == std::u16string_view::npos;
}

bool IsSafeFileName(std::u16string_view name) {
    if (!IsPlainFileName(name)) return false;
    for (char16_t unit : name)
        if (IsForbiddenUnit(unit)) return false;
    if (name.back() == u'.' || name.back() == u' ') return false;
    return !IsDeviceName(name);
}

}  // namespace corvane
