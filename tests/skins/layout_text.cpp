/*
 * Finds an XML resource in the running program and converts its UTF-8 bytes to UTF-16, returning
 * an empty string if a step of the lookup fails.
 */
#include "layout_text.h"

namespace skins_test {

std::wstring LayoutText(UINT id) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"XML");
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return {};
    const int size = static_cast<int>(SizeofResource(nullptr, found));
    // The first call only measures. Because the size is passed explicitly, no ending zero is
    // counted or written.
    std::wstring text(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes, size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, size, text.data(), static_cast<int>(text.size()));
    return text;
}

}  // namespace skins_test
