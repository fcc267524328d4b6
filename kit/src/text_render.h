#pragma once
// Texts of controls: plain texts through DrawText, and texts with the small markup
// ({u}, {b}, {i}, {c #AARRGGBB}, {n}) split once into runs and drawn run by run.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CPaintManagerUI;

namespace kit {

struct TextRun {
    std::wstring text;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool lineBreak = false;  // this run starts a new line
    std::optional<uint32_t> color;
};

std::vector<TextRun> SplitMarkupText(std::wstring_view text);

void DrawPlainText(HDC hdc, CPaintManagerUI* manager, const RECT& rc, std::wstring_view text, int font,
                   uint32_t color, UINT style);
void DrawRunText(HDC hdc, CPaintManagerUI* manager, const RECT& rc, const std::vector<TextRun>& runs,
                 int font, uint32_t color, UINT style);

}  // namespace kit
