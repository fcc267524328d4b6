#include "font_fallback.h"

#include <map>
#include <string>
#include <vector>

#include "win/scoped_win.h"
#include "win/start_marks.h"

namespace kit {

namespace {

// Faces tried in turn; the script of the text puts its own faces first, so
// kana come from a Japanese face and Hangul from a Korean one.
constexpr const wchar_t* kJapaneseFaces[] = {L"Meiryo", L"MS Gothic", L"MS UI Gothic"};
constexpr const wchar_t* kKoreanFaces[] = {L"Malgun Gothic", L"Gulim"};
constexpr const wchar_t* kChineseFaces[] = {L"Microsoft YaHei", L"Microsoft JhengHei", L"SimSun",
                                            L"PMingLiU"};
constexpr const wchar_t* kOtherFaces[] = {L"Segoe UI", L"Arial Unicode MS", L"Tahoma"};

bool IsKana(wchar_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF65 && c <= 0xFF9F);
}

bool IsHangul(wchar_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Line breaks and tabs have no glyph in any font.
bool NeedsGlyph(wchar_t c) {
    return c >= 0x20;
}

bool HasEveryGlyph(HDC hdc, std::wstring_view text) {
    std::vector<WORD> glyphs(text.size());
    if (GetGlyphIndicesW(hdc, text.data(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return true;  // nothing better can be chosen without the answer
    for (size_t i = 0; i < text.size(); ++i) {
        if (glyphs[i] == 0xFFFF && NeedsGlyph(text[i])) return false;
    }
    return true;
}

std::vector<const wchar_t*> FacesFor(std::wstring_view text) {
    bool kana = false, hangul = false;
    for (wchar_t c : text) {
        kana = kana || IsKana(c);
        hangul = hangul || IsHangul(c);
    }
    std::vector<const wchar_t*> faces;
    if (kana) faces.insert(faces.end(), std::begin(kJapaneseFaces), std::end(kJapaneseFaces));
    if (hangul) faces.insert(faces.end(), std::begin(kKoreanFaces), std::end(kKoreanFaces));
    faces.insert(faces.end(), std::begin(kChineseFaces), std::end(kChineseFaces));
    if (!kana) faces.insert(faces.end(), std::begin(kJapaneseFaces), std::end(kJapaneseFaces));
    if (!hangul) faces.insert(faces.end(), std::begin(kKoreanFaces), std::end(kKoreanFaces));
    faces.insert(faces.end(), std::begin(kOtherFaces), std::end(kOtherFaces));
    return faces;
}

// The fallback fonts made so far, by the font they stand in for and their face;
// a window has a few fonts, so the process keeps a few of these.
std::map<std::wstring, win::Font>& FallbackFonts() {
    static std::map<std::wstring, win::Font> fonts;
    return fonts;
}

HFONT FallbackFont(const LOGFONTW& like, const wchar_t* face) {
    LOGFONTW logFont = like;
    lstrcpynW(logFont.lfFaceName, face, LF_FACESIZE);
    wchar_t style[64];
    wsprintfW(style, L"|%d|%d|%d|%d|%d|", like.lfHeight, like.lfWidth, like.lfWeight, like.lfItalic,
              like.lfUnderline);
    const std::wstring key = std::wstring(like.lfFaceName) + style + face;
    auto found = FallbackFonts().find(key);
    if (found == FallbackFonts().end()) {
        const win::StartSpan span("fallback font made");
        found = FallbackFonts().emplace(key, win::Font(CreateFontIndirectW(&logFont))).first;
    }
    return found->second.get();
}

}  // namespace

HFONT FontForText(HDC hdc, HFONT font, std::wstring_view text) {
    if (text.empty() || font == nullptr) return font;
    const win::StartSpan span("font fallback looked up");
    {
        const win::SelectedObject selected(hdc, font);
        if (HasEveryGlyph(hdc, text)) return font;
    }
    LOGFONTW like{};
    if (GetObjectW(font, sizeof(like), &like) != sizeof(like)) return font;
    for (const wchar_t* face : FacesFor(text)) {
        HFONT candidate = FallbackFont(like, face);
        if (candidate == nullptr) continue;
        const win::SelectedObject selected(hdc, candidate);
        // A face the system does not have is replaced by another one, which may lack the glyphs too.
        if (HasEveryGlyph(hdc, text)) return candidate;
    }
    return font;
}

}  // namespace kit
