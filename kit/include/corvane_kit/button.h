#pragma once
// Clickable controls: a push button with pictures per state, and an option
// (check box or radio button when it has a group).
#include "corvane_kit/label.h"

class CButtonUI : public CLabelUI {
  public:
    CButtonUI();

    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    void SetNormalImage(std::wstring_view image);
    void SetHotImage(std::wstring_view image);
    void SetPushedImage(std::wstring_view image);
    void SetFocusedImage(std::wstring_view image);
    void SetDisabledImage(std::wstring_view image);
    const std::wstring& GetNormalImage() const { return m_normalImage.Text(); }
    const std::wstring& GetHotImage() const { return m_hotImage.Text(); }
    bool IsHot() const { return m_hot; }
    bool IsPushed() const { return m_pushed; }

    bool SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void DoEvent(UIEvent& event) override;
    // Raises "click".
    bool Activate() override;
    // Space and Enter act as a click.
    bool DoKeyDown(WPARAM key) override;

  protected:
    bool TakesKeyboardFocus() const override { return true; }
    void PaintBkColor(HDC hdc) override;
    void PaintStatusImage(HDC hdc, const RECT& rcPaint) override;
    uint32_t CurrentTextColor() const override;

    UIImage m_normalImage, m_hotImage, m_pushedImage, m_focusedImage, m_disabledImage;
    uint32_t m_hotTextColor = 0;
    uint32_t m_pushedTextColor = 0;
    uint32_t m_hotBkColor = 0;
    bool m_hot = false;
    bool m_pushed = false;
    bool m_captured = false;
};

class COptionUI : public CButtonUI {
  public:
    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    const std::wstring& GetGroup() const { return m_group; }
    void SetGroup(std::wstring_view group);
    bool IsSelected() const { return m_selected; }
    // Changes the state; with a group, the group's other options are deselected first.
    // With `bTriggerEvent` every option whose state changed raises "selectchanged".
    void Selected(bool selected, bool bTriggerEvent = true);
    void SetSelectedImage(std::wstring_view image);
    void SetSelectedHotImage(std::wstring_view image);
    const std::wstring& GetSelectedImage() const { return m_selectedImage.Text(); }

    bool SetAttribute(std::wstring_view name, std::wstring_view value) override;
    // Raises "click", then toggles (without group) or selects (with group).
    bool Activate() override;
    // Space acts as a click, and so does Enter in a window without a default control.
    bool DoKeyDown(WPARAM key) override;

  protected:
    void PaintBkColor(HDC hdc) override;
    void PaintStatusImage(HDC hdc, const RECT& rcPaint) override;
    uint32_t CurrentTextColor() const override;

  private:
    void DeselectGroupMembers(bool bTriggerEvent);

    std::wstring m_group;
    bool m_selected = false;
    UIImage m_selectedImage, m_selectedHotImage;
    uint32_t m_selectedTextColor = 0;
    uint32_t m_selectedBkColor = 0;
};
