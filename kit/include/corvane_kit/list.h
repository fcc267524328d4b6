#pragma once
// Lists of rows: the list itself (an optional header, rows, selection, a
// scroll bar, a right-click "menu"), its two kinds of rows (a container of
// controls and a single text), and the header. Combos use the same rows.
#include "corvane_kit/container.h"
#include "corvane_kit/label.h"

// How rows look; shared by a list or a combo with all its rows.
struct ListItemStyle {
    int font = -1;
    uint32_t textColor = 0xFF000000;
    uint32_t bkColor = 0;
    uint32_t hotTextColor = 0;
    uint32_t hotBkColor = 0;
    uint32_t selectedTextColor = 0;
    uint32_t selectedBkColor = 0;
    uint32_t disabledTextColor = 0xFFA7A6AA;
    UIImage hotImage;
    UIImage selectedImage;
    RECT textPadding{4, 0, 4, 0};
    UINT textStyle = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

    // Item attributes ("itemfont", "itemhotbkcolor", ...); false for other names.
    bool SetAttribute(std::wstring_view name, std::wstring_view value);
};

// What a row needs from the list (or combo) it belongs to.
class IListOwnerUI {
  public:
    virtual const ListItemStyle& GetItemStyle() const = 0;
    virtual int GetCurSel() const = 0;
    virtual bool SelectItem(int index, bool bTakeFocus = false, bool bTriggerEvent = true) = 0;
    // A row was pressed with the left button: "itemclick" about the row.
    virtual void ItemClicked(CControlUI* row) = 0;

  protected:
    ~IListOwnerUI() = default;
};

// The behaviour every row shares: index, owner, hot state, and drawing its background.
class CListItemBase {
  public:
    IListOwnerUI* GetOwner() const { return m_owner; }
    void SetOwner(IListOwnerUI* owner) { m_owner = owner; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    bool IsSelected() const { return m_owner && m_index >= 0 && m_owner->GetCurSel() == m_index; }
    bool IsHotItem() const { return m_hotItem; }

  protected:
    ~CListItemBase() = default;
    // Handles press, hover and context events of a row; true when the event was taken.
    bool HandleItemEvent(CControlUI& self, UIEvent& event);
    void PaintItemBackground(HDC hdc, const RECT& rc, const RECT& rcPaint) const;

    IListOwnerUI* m_owner = nullptr;
    int m_index = -1;
    bool m_hotItem = false;
};

class CListContainerElementUI : public CContainerUI, public CListItemBase {
  public:
    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void DoEvent(UIEvent& event) override;
    void DoPaint(HDC hdc, const RECT& rcPaint) override;
};

class CListLabelElementUI : public CLabelUI, public CListItemBase {
  public:
    CListLabelElementUI();
    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void DoEvent(UIEvent& event) override;
    SIZE EstimateSize(SIZE available) override;

  protected:
    void PaintBkColor(HDC hdc) override;
    void PaintText(HDC hdc, const RECT& rcPaint) override;
};

class CListHeaderItemUI : public CLabelUI {
  public:
    CListHeaderItemUI();
    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
};

class CListHeaderUI : public CHorizontalLayoutUI {
  public:
    CListHeaderUI();
    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
};

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
  public:
    CListUI();
    ~CListUI() override;

    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // Rows; a CListHeaderUI given to Add becomes the header instead.
    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control) override;
    bool RemoveAt(int index) override;
    void RemoveAll() override;

    CListHeaderUI* GetHeader() const { return m_header; }
    const ListItemStyle& GetItemStyle() const override { return m_style; }
    ListItemStyle& ItemStyle() { return m_style; }
    int GetCurSel() const override { return m_curSel; }
    // Selects row `index` (-1: none) and raises "itemselect" about the list.
    bool SelectItem(int index, bool bTakeFocus = false, bool bTriggerEvent = true) override;
    void ItemClicked(CControlUI* row) override;
    // Scrolls so that the row is fully shown.
    void EnsureVisible(int index);

    void SetManager(CPaintManagerUI* manager, CControlUI* parent) override;
    void SetPos(const RECT& rc) override;
    bool SetAttribute(std::wstring_view name, std::wstring_view value) override;
    CControlUI* FindByName(std::wstring_view name) override;
    CControlUI* FindAt(POINT pt) override;
    bool VisitTree(const std::function<bool(CControlUI*)>& visit) override;
    void DoPaint(HDC hdc, const RECT& rcPaint) override;
    void DoEvent(UIEvent& event) override;
    // Up/Down, Home/End and Page Up/Down select rows.
    bool DoKeyDown(WPARAM key) override;

  protected:
    bool TakesKeyboardFocus() const override { return true; }

  private:
    void Reindex();
    int HeaderHeight() const;

    ListItemStyle m_style;
    CListHeaderUI* m_header = nullptr;
    bool m_headerVisible = true;
    int m_curSel = -1;
};
