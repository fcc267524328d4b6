#pragma once
// Controls that show a text: a single-line label and a wrapping text.
#include <vector>

#include "corvane_kit/control.h"

namespace kit {
struct TextRun;
}

class CLabelUI : public CControlUI {
  public:
    CLabelUI();
    ~CLabelUI() override;

    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    void SetText(std::wstring_view text) override;
    uint32_t GetTextColor() const { return m_textColor; }
    void SetTextColor(uint32_t argb);
    void SetDisabledTextColor(uint32_t argb);
    int GetFont() const { return m_font; }
    void SetFont(int id);
    // DT_* alignment flags.
    UINT GetTextStyle() const { return m_textStyle; }
    void SetTextStyle(UINT style);
    const RECT& GetTextPadding() const { return m_textPadding; }
    void SetTextPadding(const RECT& padding);
    bool IsShowHtml() const { return m_showHtml; }
    void SetShowHtml(bool show);

    bool SetAttribute(std::wstring_view name, std::wstring_view value) override;

  protected:
    void PaintText(HDC hdc, const RECT& rcPaint) override;
    // The colour the text is drawn in for the current state (alpha ignored).
    virtual uint32_t CurrentTextColor() const;
    void DrawTextIn(HDC hdc, const RECT& rc, uint32_t color) const;

    uint32_t m_textColor = 0xFF000000;
    uint32_t m_disabledTextColor = 0xFFA7A6AA;
    int m_font = -1;
    UINT m_textStyle = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    RECT m_textPadding{};
    bool m_showHtml = false;
    std::vector<kit::TextRun> m_runs;  // the text split into styled runs when showhtml is on
};

// A label that wraps its text over several lines.
class CTextUI : public CLabelUI {
  public:
    CTextUI();
    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
};
