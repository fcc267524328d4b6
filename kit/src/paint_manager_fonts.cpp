// The fonts of a window: made from their descriptions on first use, with the
// bold, underlined and italic variants that texts ask for.
#include "corvane_kit/paint_manager.h"

#include <algorithm>
#include <cstdlib>

#include "corvane_kit/dpi.h"
#include "paint_manager_shared.h"
#include "win/start_marks.h"

namespace {

HFONT CreateKitFont(const TFontInfo& info, int dpi = kit::kLayoutDpi) {
    const win::StartSpan span("font made");
    LOGFONTW lf{};
    // A negative height asks GDI for the character height, without the internal leading a positive
    // cell height would include.
    lf.lfHeight = -kit::ToPhysical(info.size, dpi);
    lf.lfWeight = info.bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = info.underline ? TRUE : FALSE;
    lf.lfItalic = info.italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    // Cuts a longer name to 31 characters and always ends it with a null, so the fixed array
    // cannot overflow.
    lstrcpynW(lf.lfFaceName, info.name.c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

// The name and size set first remain when the system call fails. The system's height is usually
// negative, hence the abs: -12 gives 12, while -6 is raised to the minimum of 8.
TFontInfo SystemFontInfo() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    TFontInfo info;
    info.name = L"Tahoma";
    info.size = 12;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        info.name = metrics.lfMessageFont.lfFaceName;
        info.size = std::max<int>(std::abs(metrics.lfMessageFont.lfHeight), 8);
    }
    return info;
}

}  // namespace

// The font is made from the member info, as the parameter has been moved from; info must therefore
// stay declared before font in the class.
CPaintManagerUI::FontEntry::FontEntry(int fontId, TFontInfo fontInfo)
    : id(fontId), info(std::move(fontInfo)), font(CreateKitFont(info)) {}

// Takes the complete style wanted, not additions to the entry's own. Variants are made once and
// kept under a bit key, bold with italic being 1 | 4 = 5. The entry keeps the font, so callers
// must not delete the handle.
HFONT CPaintManagerUI::FontEntry::Styled(bool bold, bool underline, bool italic) {
    if (bold == info.bold && underline == info.underline && italic == info.italic) return font.get();
    const int key = (bold ? 1 : 0) | (underline ? 2 : 0) | (italic ? 4 : 0);
    auto found = styled.find(key);
    if (found == styled.end()) {
        TFontInfo variant = info;
        variant.bold = bold;
        variant.underline = underline;
        variant.italic = italic;
        found = styled.emplace(key, win::Font(CreateKitFont(variant))).first;
    }
    return found->second.get();
}

// An id already in use has its entry replaced along with the variants made from it, so handles
// fetched earlier for that id must be fetched again.
int CPaintManagerUI::AddFont(int id, std::wstring_view name, int size, bool bold, bool underline,
                             bool italic) {
    TFontInfo info{std::wstring(name), size, bold, underline, italic};
    auto entry = std::make_unique<FontEntry>(id, std::move(info));
    for (auto& existing : m_fonts) {
        if (existing->id == id) {
            existing = std::move(entry);
            Invalidate();
            return id;
        }
    }
    m_fonts.push_back(std::move(entry));
    return id;
}

HFONT CPaintManagerUI::DefaultFont() {
    if (!m_defaultFont) m_defaultFont = std::make_unique<FontEntry>(-1, SystemFontInfo());
    return m_defaultFont->font.get();
}

HFONT CPaintManagerUI::GetFont(int id) {
    return GetStyledFont(id, false, false, false);
}

// The flags only add to the font's description; false means as described, not off. A bold font
// asked for with underline comes back bold and underlined. An unknown id gets the default font
// under the same rule.
HFONT CPaintManagerUI::GetStyledFont(int id, bool bold, bool underline, bool italic) {
    for (auto& entry : m_fonts) {
        if (entry->id == id) {
            if (!bold && !underline && !italic) return entry->font.get();
            return entry->Styled(bold || entry->info.bold, underline || entry->info.underline,
                                 italic || entry->info.italic);
        }
    }
    DefaultFont();
    if (!bold && !underline && !italic) return m_defaultFont->font.get();
    return m_defaultFont->Styled(bold || m_defaultFont->info.bold, underline || m_defaultFont->info.underline,
                                 italic || m_defaultFont->info.italic);
}

// Gives the font at the window's own scale, where GetFont stays at layout size. One scaled font is
// kept per entry and replaced when the DPI has changed, so its handle must not be kept across
// SetDpi.
HFONT CPaintManagerUI::GetNativeFont(int id) {
    FontEntry* entry = nullptr;
    for (auto& candidate : m_fonts) {
        if (candidate->id == id) entry = candidate.get();
    }
    if (entry == nullptr) {
        DefaultFont();
        entry = m_defaultFont.get();
    }
    if (m_dpi == kit::kLayoutDpi) return entry->font.get();
    if (entry->nativeDpi != m_dpi) {
        entry->native = win::Font(CreateKitFont(entry->info, m_dpi));
        entry->nativeDpi = m_dpi;
    }
    return entry->native.get();
}

// An unknown id gives null here instead of the default font. The pointer holds until that id is
// added again; adding other ids does not move the entry.
const TFontInfo* CPaintManagerUI::GetFontInfo(int id) const {
    for (const auto& entry : m_fonts) {
        if (entry->id == id) return &entry->info;
    }
    return nullptr;
}

// Requests a layout update, not just a repaint, because text in the new font may need other room.
void CPaintManagerUI::SetDefaultFont(std::wstring_view name, int size, bool bold, bool underline,
                                     bool italic) {
    m_defaultFont =
        std::make_unique<FontEntry>(-1, TFontInfo{std::wstring(name), size, bold, underline, italic});
    NeedUpdate();
}

// Creates the default on first use even though the method is const, so the reference has something
// to refer to. A later SetDefaultFont ends its life.
const TFontInfo& CPaintManagerUI::GetDefaultFontInfo() const {
    if (!m_defaultFont) const_cast<CPaintManagerUI*>(this)->DefaultFont();
    return m_defaultFont->info;
}

// Copies descriptions, not handles, so each manager makes and keeps its own fonts. Ids present in
// both are replaced, the rest stay. The default is taken over only if the other manager already
// has one.
void CPaintManagerUI::CopyFontsFrom(const CPaintManagerUI& other) {
    for (const auto& entry : other.m_fonts) {
        const TFontInfo& info = entry->info;
        AddFont(entry->id, info.name, info.size, info.bold, info.underline, info.italic);
    }
    if (other.m_defaultFont) {
        const TFontInfo& info = other.m_defaultFont->info;
        SetDefaultFont(info.name, info.size, info.bold, info.underline, info.italic);
    }
}
