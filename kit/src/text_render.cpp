#include "text_render.h"

#include "corvane_kit/paint_manager.h"
#include "corvane_kit/values.h"
#include "font_fallback.h"
#include "render.h"
#include "win/scoped_win.h"
#include "win/start_marks.h"

namespace kit {

namespace {

struct RunStyle {
    bool bold = false;
    bool underline = false;
    bool italic = false;
    std::optional<uint32_t> color;
};

// Applies one {tag}; false when the braces hold no known tag (then they are shown as text).
bool ApplyTag(std::wstring_view tag, RunStyle& style, bool& lineBreak) {
    // Tags match exactly, case and blanks included. A {c ...} whose colour ParseColor rejects
    // still counts as known and clears the colour, so the run is drawn in the caller's default.
    if (tag == L"u")
        style.underline = true;
    else if (tag == L"/u")
        style.underline = false;
    else if (tag == L"b")
        style.bold = true;
    else if (tag == L"/b")
        style.bold = false;
    else if (tag == L"i")
        style.italic = true;
    else if (tag == L"/i")
        style.italic = false;
    else if (tag == L"/c")
        style.color.reset();
    else if (tag == L"n")
        lineBreak = true;
    else if (tag.size() > 2 && tag[0] == L'c' && tag[1] == L' ')
        style.color = ParseColor(tag.substr(2));
    else
        return false;
    return true;
}

}  // namespace

std::vector<TextRun> SplitMarkupText(std::wstring_view text) {
    std::vector<TextRun> runs;
    RunStyle style;
    bool lineBreak = false;
    std::wstring current;
    auto flush = [&] {
        // An empty run is kept when it carries a line break: "a{n}{n}b" gives "a", an empty run
        // and "b", which leaves a blank line between them.
        if (current.empty() && !lineBreak) return;
        runs.push_back(TextRun{current, style.bold, style.underline, style.italic, lineBreak, style.color});
        current.clear();
        lineBreak = false;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == L'{') {
            const size_t end = text.find(L'}', i);
            if (end != std::wstring_view::npos) {
                // The tag is tried on a copy because flush must still store the pending text with
                // the style in force before it.
                RunStyle next = style;
                bool nextBreak = false;
                if (ApplyTag(text.substr(i + 1, end - i - 1), next, nextBreak)) {
                    flush();
                    style = next;
                    lineBreak = nextBreak;
                    i = end + 1;
                    continue;
                }
            }
        }
        // An unknown tag gives up only its opening brace, so in "{x{b}" the search resumes at x
        // and {b} still takes effect.
        current.push_back(text[i++]);
    }
    flush();
    return runs;
}

void DrawPlainText(HDC hdc, CPaintManagerUI* manager, const RECT& rc, std::wstring_view text, int font,
                   uint32_t color, UINT style) {
    if (text.empty() || !manager) return;
    const win::StartSpan span("text drawn");
    win::SelectedObject selected(hdc, FontForText(hdc, manager->GetFont(font), text));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, ToColorRef(color));
    RECT area = rc;
    DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &area, style | DT_NOPREFIX);
}

namespace {

struct PlacedRun {
    const TextRun* run;
    HFONT font;
    int width;
};

struct Line {
    std::vector<PlacedRun> runs;
    int width = 0;
    int height = 0;
};

}  // namespace

void DrawRunText(HDC hdc, CPaintManagerUI* manager, const RECT& rc, const std::vector<TextRun>& runs,
                 int font, uint32_t color, UINT style) {
    if (runs.empty() || !manager) return;
    const win::StartSpan span("text drawn");
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        if (run.lineBreak && !lines.back().runs.empty()) lines.emplace_back();
        HFONT runFont =
            FontForText(hdc, manager->GetStyledFont(font, run.bold, run.underline, run.italic), run.text);
        win::SelectedObject selected(hdc, runFont);
        SIZE extent{};
        GetTextExtentPoint32W(hdc, run.text.c_str(), static_cast<int>(run.text.size()), &extent);
        TEXTMETRICW metrics{};
        GetTextMetricsW(hdc, &metrics);
        lines.back().runs.push_back(PlacedRun{&run, runFont, extent.cx});
        lines.back().width += extent.cx;
        lines.back().height = std::max<int>(lines.back().height, metrics.tmHeight);
    }
    int total = 0;
    for (const Line& line : lines) total += line.height;
    int y = rc.top;
    if (style & DT_VCENTER)
        y = rc.top + (rc.bottom - rc.top - total) / 2;
    else if (style & DT_BOTTOM)
        y = rc.bottom - total;
    SetBkMode(hdc, TRANSPARENT);
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    for (const Line& line : lines) {
        int x = rc.left;
        if (style & DT_CENTER)
            x = rc.left + (rc.right - rc.left - line.width) / 2;
        else if (style & DT_RIGHT)
            x = rc.right - line.width;
        for (const PlacedRun& placed : line.runs) {
            const TextRun& run = *placed.run;
            win::SelectedObject selected(hdc, placed.font);
            SetTextColor(hdc, ToColorRef(run.color.value_or(color)));
            TextOutW(hdc, x, y, run.text.c_str(), static_cast<int>(run.text.size()));
            x += placed.width;
        }
        y += line.height;
    }
    RestoreDC(hdc, saved);
}

}  // namespace kit
