#pragma once
// A drop-down choice: shows the selected item's text, and opens a list window
// of its items below itself.
#include "corvane_kit/list.h"

class CComboDropWnd;

class CComboUI : public CContainerUI, public IListOwnerUI {
  public:
    CComboUI();
    ~CComboUI() override;

    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control) override;
    bool RemoveAt(int index) override;
    void RemoveAll() override;

    // The selected item's text (empty without a selection).
    const std::wstring& GetText() const override;
    const ListItemStyle& GetItemStyle() const override { return m_style; }
    ListItemStyle& ItemStyle() { return m_style; }
    int GetCurSel() const override { return m_curSel; }
    // Selects an item (-1: none); a changed selection raises "itemselect" synchronously.
    bool SelectItem(int index, bool bTakeFocus = false, bool bTriggerEvent = true) override;
    void ItemClicked(CControlUI* row) override;

    SIZE GetDropBoxSize() const { return m_dropBoxSize; }
    void SetDropBoxSize(SIZE size) { m_dropBoxSize = size; }
    int GetItemHeight() const { return m_itemHeight; }
    void SetItemFont(int id) { m_style.font = id; }
    void SetItemHotTextColor(uint32_t argb) { m_style.hotTextColor = argb; }
    // Opens the drop-down list; false when it cannot (no items, disabled, already open).
    bool Activate() override;
    // The open drop-down window, or null.
    HWND GetDropWindow() const;
    void CloseDropDown();

    bool SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void SetPos(const RECT& rc) override;
    CControlUI* FindAt(POINT pt) override;
    void DoPaint(HDC hdc, const RECT& rcPaint) override;
    void DoEvent(UIEvent& event) override;
    // Up/Down (and Home/End) choose the neighbouring item; Space, Enter, F4 open the drop-down.
    bool DoKeyDown(WPARAM key) override;

  protected:
    bool TakesKeyboardFocus() const override { return true; }

  private:
    friend class CComboDropWnd;
    void Reindex();
    void DropClosed(CComboDropWnd* drop);
    RECT TextArea() const;

    ListItemStyle m_style;
    int m_curSel = -1;
    SIZE m_dropBoxSize{0, 150};
    int m_itemHeight = 22;
    uint32_t m_dropBkColor = 0xFFFFFFFF;
    uint32_t m_dropBorderColor = 0xFF808080;
    UIImage m_normalImage, m_hotImage, m_pushedImage, m_disabledImage;
    bool m_hot = false;
    int m_textFont = -1;
    uint32_t m_textColor = 0xFF000000;
    uint32_t m_disabledTextColor = 0xFFA7A6AA;
    RECT m_textPadding{4, 0, 4, 0};
    CComboDropWnd* m_drop = nullptr;
};
