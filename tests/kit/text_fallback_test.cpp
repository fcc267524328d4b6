// Texts in scripts the control's font has no glyphs for: each is drawn from
// a font that has them, never as the boxes of missing glyphs. A box is what
// the font draws for the private-use character U+E000, which no font gives a
// picture of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_driver.h"

namespace {

constexpr int kRowHeight = 24;
constexpr int kWidth = 200;

struct ScriptCase {
    const wchar_t* what;
    const wchar_t* text;
    const wchar_t* face;
};

// The faces the layouts use, and one that neither has CJK glyphs nor is linked
// to a font that has them (as Verdana is on Windows), with texts of every
// script the program shows.
const ScriptCase kCases[] = {
    {L"Japanese", L"日本語", L"DejaVu Sans"},
    {L"Korean", L"한국어", L"DejaVu Sans"},
    {L"Traditional Chinese", L"繁體中文", L"DejaVu Sans"},
    {L"Simplified Chinese", L"简体中文", L"DejaVu Sans"},
    {L"Japanese key names", L"變換 無變換", L"DejaVu Sans"},
    {L"fullwidth yen sign", L"￥", L"DejaVu Sans"},
    {L"Latin beside kana", L"Key: 変換", L"DejaVu Sans"},
    {L"Russian in Verdana", L"Русский", L"Verdana"},
    {L"Japanese in Verdana", L"日本語", L"Verdana"},
    {L"Hangul in Zero Threes", L"한국어", L"Zero Threes"},
    {L"kana in Microsoft JhengHei", L"無変換", L"Microsoft JhengHei"},
};

std::wstring Label(const wchar_t* name, const std::wstring& text, int row, bool markup) {
    const std::wstring top = std::to_wstring(row * kRowHeight),
                       bottom = std::to_wstring((row + 1) * kRowHeight);
    return std::wstring(L"<Label name=\"") + name + L"\" float=\"true\" pos=\"0," + top + L"," +
           std::to_wstring(kWidth) + L"," + bottom + L"\" font=\"0\" textcolor=\"#FF000000\" showhtml=\"" +
           (markup ? L"true" : L"false") + L"\" text=\"" + text + L"\" />";
}

// The text on the first row; on the second, the same with a private-use
// character for each character outside ASCII.
std::wstring Boxed(std::wstring text) {
    for (wchar_t& c : text) {
        if (c >= 0x80) c = L'\uE000';
    }
    return text;
}

std::wstring Layout(const ScriptCase& item, bool markup) {
    const std::wstring text = item.text;
    return std::wstring(L"<Window size=\"200,48\"><Font id=\"0\" name=\"") + item.face +
           L"\" size=\"11\" /><Container bkcolor=\"#FFFFFFFF\">" + Label(L"probe", text, 0, markup) +
           Label(L"box", Boxed(text), 1, markup) + L"</Container></Window>";
}

std::vector<uint32_t> Row(const kit_test::Pixels& pixels, int row) {
    return {pixels.rgb.begin() + static_cast<ptrdiff_t>(row) * kRowHeight * pixels.width,
            pixels.rgb.begin() + static_cast<ptrdiff_t>(row + 1) * kRowHeight * pixels.width};
}

bool HasInk(const std::vector<uint32_t>& row) {
    for (uint32_t pixel : row) {
        if (pixel != 0xFFFFFF) return true;
    }
    return false;
}

class TextFallback : public testing::TestWithParam<bool> {};

TEST_P(TextFallback, EveryScriptDrawsItsOwnGlyphs) {
    for (const ScriptCase& item : kCases) {
        kit_test::HostWindow host;
        ASSERT_TRUE(host.Open(Layout(item, GetParam()), kWidth, 2 * kRowHeight)) << host.Error().ToString();
        const kit_test::Pixels pixels = kit_test::PaintToPixels(host.Manager(), kWidth, 2 * kRowHeight);
        const std::vector<uint32_t> drawn = Row(pixels, 0);
        EXPECT_TRUE(HasInk(drawn)) << testing::PrintToString(std::wstring(item.what));
        EXPECT_TRUE(drawn != Row(pixels, 1)) << "boxes: " << testing::PrintToString(std::wstring(item.what));
        host.Destroy();
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndMarkup, TextFallback, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Markup" : "Plain";
                         });

}  // namespace
