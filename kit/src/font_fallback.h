#pragma once
// Texts in scripts a window's font has no glyphs for. GDI draws a missing
// glyph as a box and falls back to another font only where the system links
// one to the face (Windows links none to Verdana, for one), so the kit picks
// a font of the same size and style that has the glyphs.
#include <windows.h>

#include <string_view>

namespace kit {

// `font` when it has a glyph for every character of `text` (selected into
// `hdc` to find out), else the first of the system's CJK faces at the same
// size and style that has them all; `font` when none has.
HFONT FontForText(HDC hdc, HFONT font, std::wstring_view text);

}  // namespace kit
