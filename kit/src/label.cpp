/*
 * Draws text in a padded rectangle with a font, a colour and DT_ format flags, and turns markup
 * attributes into those settings. With HTML display on, the text exists twice, as m_text and as
 * the split m_runs, so SetText and SetShowHtml both have to refresh the runs. Setters store a
 * value and invalidate; painting goes from PaintText to DrawTextIn, which chooses the plain or the
 * run renderer. CTextUI is the same control with wrapped, top-left text by default.
 */
#include "corvane_kit/label.h"

#include "corvane_kit/paint_manager.h"
#include "text_render.h"

using kit::EqualsNoCase;

CLabelUI::CLabelUI() = default;
CLabelUI::~CLabelUI() = default;

std::wstring_view CLabelUI::GetClass() const {
    return L"LabelUI";
}

void* CLabelUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"Label")) return this;
    return CControlUI::GetInterface(name);
}

void CLabelUI::SetText(std::wstring_view text) {
    // Equal text needs no repaint, and m_runs already matches it when HTML display is on.
    if (m_text == text) return;
    m_text.assign(text);
    if (m_showHtml) m_runs = kit::SplitMarkupText(m_text);
    Invalidate();
}

void CLabelUI::SetTextColor(uint32_t argb) {
    m_textColor = argb;
    Invalidate();
}

void CLabelUI::SetDisabledTextColor(uint32_t argb) {
    m_disabledTextColor = argb;
    Invalidate();
}

void CLabelUI::SetFont(int id) {
    m_font = id;
    Invalidate();
}

void CLabelUI::SetTextStyle(UINT style) {
    m_textStyle = style;
    Invalidate();
}

void CLabelUI::SetTextPadding(const RECT& padding) {
    m_textPadding = padding;
    Invalidate();
}

void CLabelUI::SetShowHtml(bool show) {
    m_showHtml = show;
    // SetText does not maintain the runs while HTML display is off, so they are rebuilt from the
    // current text when it is turned on.
    m_runs = show ? kit::SplitMarkupText(m_text) : std::vector<kit::TextRun>{};
    Invalidate();
}

namespace {

UINT WithHorizontal(UINT style, UINT flag) {
    // DT_LEFT is zero, so clearing the other bits is what selects it. DT_CENTER | DT_VCENTER with
    // DT_RIGHT becomes DT_RIGHT | DT_VCENTER.
    return (style & ~(DT_LEFT | DT_CENTER | DT_RIGHT)) | flag;
}
UINT WithVertical(UINT style, UINT flag) {
    return (style & ~(DT_TOP | DT_VCENTER | DT_BOTTOM)) | flag;
}

// True when `word` is one of the words (separated by blanks or commas) of the value.
bool HasWord(std::wstring_view value, std::wstring_view word) {
    // Each pass skips separators and takes one word. "right, vcenter" yields "right" and
    // "vcenter"; whole words are compared, so "center" is not found in it. Trailing separators
    // produce an empty last word, which matches none of the words asked for here.
    size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && (value[i] == L' ' || value[i] == L',')) ++i;
        const size_t start = i;
        while (i < value.size() && value[i] != L' ' && value[i] != L',') ++i;
        if (EqualsNoCase(value.substr(start, i - start), word)) return true;
    }
    return false;
}

}  // namespace

bool CLabelUI::SetAttribute(std::wstring_view name, std::wstring_view value) {
    if (EqualsNoCase(name, L"textcolor")) {
        SetTextColor(kit::ParseColor(value).value_or(0xFF000000));
    } else if (EqualsNoCase(name, L"disabledtextcolor")) {
        SetDisabledTextColor(kit::ParseColor(value).value_or(0xFFA7A6AA));
    } else if (EqualsNoCase(name, L"font")) {
        SetFont(kit::ParseInt(value, -1));
    } else if (EqualsNoCase(name, L"align")) {
        // The tests run in a fixed order and the last match on an axis wins, so "right left" still
        // aligns right. An axis that is not mentioned keeps its setting.
        if (HasWord(value, L"left")) m_textStyle = WithHorizontal(m_textStyle, DT_LEFT);
        if (HasWord(value, L"center")) m_textStyle = WithHorizontal(m_textStyle, DT_CENTER);
        if (HasWord(value, L"right")) m_textStyle = WithHorizontal(m_textStyle, DT_RIGHT);
        if (HasWord(value, L"top")) m_textStyle = WithVertical(m_textStyle, DT_TOP);
        if (HasWord(value, L"vcenter")) m_textStyle = WithVertical(m_textStyle, DT_VCENTER);
        if (HasWord(value, L"bottom")) m_textStyle = WithVertical(m_textStyle, DT_BOTTOM);
        Invalidate();
    } else if (EqualsNoCase(name, L"valign")) {
        if (HasWord(value, L"top")) m_textStyle = WithVertical(m_textStyle, DT_TOP);
        // Under "valign", "center" means the vertical middle; under "align" it is the horizontal
        // one.
        if (HasWord(value, L"center") || HasWord(value, L"vcenter"))
            m_textStyle = WithVertical(m_textStyle, DT_VCENTER);
        if (HasWord(value, L"bottom")) m_textStyle = WithVertical(m_textStyle, DT_BOTTOM);
        Invalidate();
    } else if (EqualsNoCase(name, L"textpadding")) {
        const kit::IntRect r = kit::ParseRect(value);
        SetTextPadding(RECT{r.left, r.top, r.right, r.bottom});
    } else if (EqualsNoCase(name, L"showhtml")) {
        SetShowHtml(kit::ParseBool(value));
    } else if (EqualsNoCase(name, L"endellipsis")) {
        SetTextStyle(kit::ParseBool(value) ? (m_textStyle | DT_END_ELLIPSIS)
                                           : (m_textStyle & ~DT_END_ELLIPSIS));
    } else if (EqualsNoCase(name, L"multiline")) {
        // The two flags are exchanged as a pair, because DT_SINGLELINE would keep the text on one
        // line in spite of DT_WORDBREAK.
        SetTextStyle(kit::ParseBool(value) ? ((m_textStyle & ~DT_SINGLELINE) | DT_WORDBREAK)
                                           : ((m_textStyle & ~DT_WORDBREAK) | DT_SINGLELINE));
    } else {
        return CControlUI::SetAttribute(name, value);
    }
    return true;
}

uint32_t CLabelUI::CurrentTextColor() const {
    return IsEnabled() ? m_textColor : m_disabledTextColor;
}

void CLabelUI::DrawTextIn(HDC hdc, const RECT& rc, uint32_t color) const {
    const RECT area{rc.left + m_textPadding.left, rc.top + m_textPadding.top, rc.right - m_textPadding.right,
                    rc.bottom - m_textPadding.bottom};
    if (m_showHtml)
        kit::DrawRunText(hdc, m_manager, area, m_runs, m_font, color, m_textStyle);
    else
        kit::DrawPlainText(hdc, m_manager, area, m_text, m_font, color, m_textStyle);
}

void CLabelUI::PaintText(HDC hdc, const RECT&) {
    if (m_text.empty()) return;
    // The text is laid out in the whole item rectangle, not the area being repainted, so a partial
    // repaint puts it in the same place.
    DrawTextIn(hdc, m_rcItem, CurrentTextColor());
}

CTextUI::CTextUI() {
    m_textStyle = DT_LEFT | DT_TOP | DT_WORDBREAK;
}

std::wstring_view CTextUI::GetClass() const {
    return L"TextUI";
}

void* CTextUI::GetInterface(std::wstring_view name) {
    if (EqualsNoCase(name, L"Text")) return this;
    return CLabelUI::GetInterface(name);
}
