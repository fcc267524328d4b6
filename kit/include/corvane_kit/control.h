#pragma once
// The base of every control: name, place in the tree, geometry, state,
// background and border, attributes from layouts, painting and input.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "corvane_kit/image.h"
#include "corvane_kit/notify.h"
#include "corvane_kit/values.h"

class CPaintManagerUI;

class CControlUI {
  public:
    CControlUI();
    virtual ~CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

    // Class name as the program compares it ("ControlUI", "ButtonUI", ...).
    virtual std::wstring_view GetClass() const;
    // This control as the named kind ("Control", "Button", "Container", ...) or null.
    virtual void* GetInterface(std::wstring_view name);

    const std::wstring& GetName() const { return m_name; }
    void SetName(std::wstring_view name) { m_name.assign(name); }
    CPaintManagerUI* GetManager() const { return m_manager; }
    CControlUI* GetParent() const { return m_parent; }
    // Attaches the control (and its children) to a window's paint manager.
    virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent);

    virtual const std::wstring& GetText() const { return m_text; }
    virtual void SetText(std::wstring_view text);
    const std::wstring& GetToolTip() const { return m_tooltip; }
    void SetToolTip(std::wstring_view text) { m_tooltip.assign(text); }
    const std::wstring& GetUserData() const { return m_userData; }
    void SetUserData(std::wstring_view text) { m_userData.assign(text); }
    UINT_PTR GetTag() const { return m_tag; }
    void SetTag(UINT_PTR tag) { m_tag = tag; }

    // Geometry. GetPos is the rectangle in client coordinates after the last layout.
    const RECT& GetPos() const { return m_rcItem; }
    virtual void SetPos(const RECT& rc);
    bool IsFloat() const { return m_float; }
    void SetFloat(bool value);
    const kit::IntRect& GetFloatPos() const { return m_floatPos; }
    int GetFixedWidth() const { return m_fixed.cx; }
    int GetFixedHeight() const { return m_fixed.cy; }
    void SetFixedWidth(int cx);
    void SetFixedHeight(int cy);
    int GetMinWidth() const { return m_min.cx; }
    int GetMinHeight() const { return m_min.cy; }
    int GetMaxWidth() const { return m_max.cx; }
    int GetMaxHeight() const { return m_max.cy; }
    const RECT& GetPadding() const { return m_padding; }
    void SetPadding(const RECT& padding);
    // The size this control wants inside `available` (0 = take what the layout gives).
    virtual SIZE EstimateSize(SIZE available);
    // Width/height limited by the min/max attributes.
    int ClampWidth(int cx) const;
    int ClampHeight(int cy) const;

    virtual bool IsVisible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    virtual bool IsEnabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled);
    bool IsMouseEnabled() const { return m_mouseEnabled; }
    void SetMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
    bool IsContextMenuUsed() const { return m_contextMenu; }
    void SetContextMenuUsed(bool used) { m_contextMenu = used; }
    bool IsFocused() const { return m_focused; }
    virtual void SetFocus();

    uint32_t GetBkColor() const { return m_bkColor; }
    void SetBkColor(uint32_t argb);
    void SetBkColor2(uint32_t argb);
    void SetBorderColor(uint32_t argb);
    void SetBorderSize(int size);
    const std::wstring& GetBkImage() const { return m_bkImage.Text(); }
    void SetBkImage(std::wstring_view image);

    // One layout attribute; false when the name is not one this control knows.
    virtual bool SetAttribute(std::wstring_view name, std::wstring_view value);
    // name="value" pairs as in a layout's Default element.
    void ApplyAttributeList(std::wstring_view list);

    // Depth-first search of this control and what it contains.
    virtual CControlUI* FindByName(std::wstring_view name);
    // The top-most visible, mouse-enabled control under the point, or null.
    virtual CControlUI* FindAt(POINT pt);
    // Calls `visit` for this control and everything it contains, depth-first; stops when it returns false.
    virtual bool VisitTree(const std::function<bool(CControlUI*)>& visit);

    virtual void DoPaint(HDC hdc, const RECT& rcPaint);
    virtual void DoEvent(UIEvent& event);
    // What a click does; returns false when the control cannot act (hidden, disabled).
    virtual bool Activate();

    // Keyboard use: whether Tab stops here (buttons, options, edits, combos and lists do
    // unless the `tabstop` attribute says otherwise), the `taborder` that comes before
    // position in the focus order, and a key pressed while focused (true when taken).
    bool IsTabStop() const;
    // The control whose text names this one (layout attribute `label`), for a
    // control that shows no text of its own; empty when none.
    const std::wstring& GetLabelControl() const { return m_label; }
    int GetTabOrder() const { return m_tabOrder; }
    virtual bool DoKeyDown(WPARAM key);
    // Shown and enabled, and so is everything that contains it.
    bool IsReachable() const;

    void Invalidate();
    // Shared with code that calls out (notifications) and must know afterwards whether
    // this control still exists.
    std::shared_ptr<const bool> LifeToken() const { return m_alive; }
    // The control's own size or content changed: lay out again.
    void NeedUpdate();
    void NeedParentUpdate();

  protected:
    virtual void PaintBkColor(HDC hdc);
    virtual void PaintBkImage(HDC hdc, const RECT& rcPaint);
    virtual void PaintStatusImage(HDC hdc, const RECT& rcPaint);
    virtual void PaintText(HDC hdc, const RECT& rcPaint);
    virtual void PaintBorder(HDC hdc);
    virtual bool TakesKeyboardFocus() const { return false; }
    // Raises a notification about this control through its manager (synchronously).
    void Notify(std::wstring_view type, WPARAM wParam = 0, LPARAM lParam = 0);
    bool DrawImage(HDC hdc, const UIImage& image, const RECT& rcPaint) const;

    CPaintManagerUI* m_manager = nullptr;
    CControlUI* m_parent = nullptr;
    std::wstring m_name;
    std::wstring m_text;
    std::wstring m_tooltip;
    std::wstring m_userData;
    UINT_PTR m_tag = 0;
    RECT m_rcItem{};
    kit::IntRect m_floatPos;
    bool m_float = false;
    SIZE m_fixed{};
    SIZE m_min{};
    SIZE m_max{};
    RECT m_padding{};
    bool m_visible = true;
    bool m_enabled = true;
    bool m_mouseEnabled = true;
    bool m_contextMenu = false;
    bool m_focused = false;
    uint32_t m_bkColor = 0;
    uint32_t m_bkColor2 = 0;
    uint32_t m_borderColor = 0;
    int m_borderSize = 0;
    UIImage m_bkImage;
    int m_tabStop = -1;  // -1: as the kind of control does
    int m_tabOrder = 0;
    std::wstring m_label;

  private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
