// Paths of the Linux build tree as Windows programs under Wine see them
// (drive Z: is the root of the Linux file system).
#pragma once

#include <string>

namespace corvane::test {

inline std::wstring WindowsPath(const char* linuxPath) {
    std::wstring path = L"Z:";
    for (const char* c = linuxPath; *c != '\0'; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

}  // namespace corvane::test
