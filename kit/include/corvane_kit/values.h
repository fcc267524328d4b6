#pragma once
// Attribute value formats of the layout vocabulary (kit/ATTRIBUTES.md): rectangles,
// sizes, colours, booleans, image descriptions and attribute lists. Portable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvane_kit/markup.h"

namespace kit {

struct IntRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

struct IntSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const IntSize&, const IntSize&) = default;
};

// Leading integer of the text (blanks and a sign allowed); `fallback` when there is none.
int ParseInt(std::wstring_view text, int fallback = 0);
// "l,t,r,b"; missing numbers are 0.
IntRect ParseRect(std::wstring_view text);
// "w,h"; missing numbers are 0.
IntSize ParseSize(std::wstring_view text);
// "true" (any case) is true, everything else false.
bool ParseBool(std::wstring_view text);
// "#AARRGGBB", "#RRGGBB" (opaque) or "0xAARRGGBB"; nothing for anything else.
std::optional<uint32_t> ParseColor(std::wstring_view text);

// One picture as the image attributes describe it.
struct ImageRef {
    std::wstring file;
    IntRect source;
    IntRect corner;
    IntRect dest;
    bool hasDest = false;
    std::optional<uint32_t> mask;  // compared on red, green and blue only
    int fade = 255;

    bool HasFile() const { return !file.empty(); }
    friend bool operator==(const ImageRef&, const ImageRef&) = default;
};

// A bare file name, or key='value' parts (file, source, mask, corner, dest, fade).
ImageRef ParseImageRef(std::wstring_view text);

// name="value" name2='value2' ...; false when the list is malformed (what was read is kept).
bool ParseAttributeList(std::wstring_view text, std::vector<MarkupAttribute>& out);

}  // namespace kit
