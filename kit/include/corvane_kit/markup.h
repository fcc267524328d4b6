#pragma once
// A small XML reader for layouts: elements, attributes, entities, comments.
// Text content between elements carries no meaning in a layout and is skipped.
// Portable: no platform headers.
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct MarkupAttribute {
    std::wstring name;
    std::wstring value;
};

struct MarkupElement {
    std::wstring tag;
    int line = 0;
    std::vector<MarkupAttribute> attributes;
    std::vector<MarkupElement> children;

    // The value of an attribute compared without regard to case, or null.
    const std::wstring* Find(std::wstring_view name) const;
};

struct MarkupError {
    int line = 0;
    int column = 0;
    std::wstring message;
};

struct MarkupDocument {
    bool ok = false;
    MarkupElement root;
    MarkupError error;
};

// Parses a whole document; on failure `ok` is false and `error` says where and what was expected.
MarkupDocument ParseMarkup(std::wstring_view text);

// Decodes layout bytes: UTF-16LE/BE with a byte-order mark, otherwise UTF-8 (with or without a mark).
// Invalid UTF-8 sequences become U+FFFD.
std::wstring DecodeMarkupBytes(std::string_view bytes);

// ASCII case-insensitive comparison, as tag and attribute names are compared.
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace kit
