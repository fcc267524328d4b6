#pragma once
// Controls that hold other controls, and the three ways of placing them:
// on top of each other (CContainerUI), stacked (vertical and horizontal
// layouts) and one page at a time (CTabLayoutUI).
#include <vector>

#include "corvane_kit/control.h"

class CScrollBarUI;

class CContainerUI : public CControlUI {
  public:
    CContainerUI();
    ~CContainerUI() override;

    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The container takes ownership of added controls and deletes them when removed.
    virtual bool Add(CControlUI* control);
    virtual bool AddAt(CControlUI* control, int index);
    virtual bool Remove(CControlUI* control);
    virtual bool RemoveAt(int index);
    virtual void RemoveAll();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CControlUI* GetItemAt(int index) const;
    int GetItemIndex(CControlUI* control) const;

    const RECT& GetInset() const { return m_inset; }
    void SetInset(const RECT& inset);
    int GetChildPadding() const { return m_childPadding; }
    void SetChildPadding(int padding);
    void EnableScrollBar(bool vertical);
    // Null unless the vertical scroll bar was enabled.
    CScrollBarUI* GetVerticalScrollBar() const { return m_vscroll; }
    int GetScrollPos() const;
    void SetScrollPos(int pos);

    void SetManager(CPaintManagerUI* manager, CControlUI* parent) override;
    void SetPos(const RECT& rc) override;
    bool SetAttribute(std::wstring_view name, std::wstring_view value) override;
    CControlUI* FindByName(std::wstring_view name) override;
    CControlUI* FindAt(POINT pt) override;
    bool VisitTree(const std::function<bool(CControlUI*)>& visit) override;
    void DoPaint(HDC hdc, const RECT& rcPaint) override;
    void DoEvent(UIEvent& event) override;

  protected:
    // The area children are placed in: the item less inset and scroll bar.
    RECT InnerRect() const;
    void PlaceFloat(CControlUI* control);
    // Shows the scroll bar when the content is taller than the area; returns the scroll offset.
    int UpdateScrollRange(int contentHeight, int areaHeight);

    std::vector<CControlUI*> m_items;
    RECT m_inset{};
    int m_childPadding = 0;
    CScrollBarUI* m_vscroll = nullptr;
};

class CVerticalLayoutUI : public CContainerUI {
  public:
    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void SetPos(const RECT& rc) override;
};

class CHorizontalLayoutUI : public CContainerUI {
  public:
    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void SetPos(const RECT& rc) override;
};

// Shows one child at a time; the others are hidden.
class CTabLayoutUI : public CContainerUI {
  public:
    std::wstring_view GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control) override;
    void RemoveAll() override;
    int GetCurSel() const { return m_curSel; }
    bool SelectItem(int index);
    bool SelectItem(CControlUI* control);
    bool SetAttribute(std::wstring_view name, std::wstring_view value) override;

  private:
    int m_curSel = -1;
};
