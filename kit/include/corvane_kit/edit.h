#pragma once
// A text field: painted like a label, and a native edit control while it has the focus.
#include "win/scoped_win.h"
#include "corvane_kit/label.h"

class CEditUI : public CLabelUI {
  public:
    CEditUI();
    ~CEditUI() override;

    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    void SetText(std::wstring_view text) override;
    int GetMaxChar() const { return m_maxChar; }
    void SetMaxChar(int count);
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    void SetPasswordMode(bool password);
    uint32_t GetNativeEditBkColor() const { return m_nativeBkColor; }
    void SetNativeEditBkColor(uint32_t argb);
    void SetNormalImage(std::wstring_view image);
    // Selects the whole text while editing (typing then replaces it).
    void SelectAll();
    // The native edit while editing, else null.
    HWND GetNativeWindow() const { return m_native; }

    bool SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void SetPos(const RECT& rc) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void DoEvent(UIEvent& event) override;

    // The edit that owns a native window, or null (the paint manager routes colour and change messages).
    static CEditUI* FromNative(HWND hwnd);
    LRESULT OnNativeColor(HDC hdc);
    void OnNativeChange();

  protected:
    bool TakesKeyboardFocus() const override { return true; }
    void PaintStatusImage(HDC hdc, const RECT& rcPaint) override;
    void PaintText(HDC hdc, const RECT& rcPaint) override;

  private:
    static LRESULT CALLBACK NativeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void BeginEdit();
    // Ends editing; `keep` false puts back the text from before editing.
    void EndEdit(bool keep);
    RECT NativeRect() const;

    int m_maxChar = 255;
    bool m_readOnly = false;
    bool m_password = false;
    uint32_t m_nativeBkColor = 0xFFFFFFFF;
    UIImage m_normalImage, m_hotImage, m_focusedImage, m_disabledImage;
    bool m_hot = false;
    HWND m_native = nullptr;
    WNDPROC m_nativeOldProc = nullptr;
    win::Brush m_nativeBrush;
    std::wstring m_textBeforeEdit;
};
