#pragma once
// One per window: owns the control tree and the window's fonts, paints the tree
// double-buffered, turns window messages into control events, tracks hot, pushed,
// focused and captured controls, shows tooltips, runs control timers, and
// delivers notifications (synchronously or posted) to the registered notifiers.
// The process-wide part holds the instance, the skin folder and the message loop.
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "corvane_kit/notify.h"
#include "win/scoped_win.h"

class CControlUI;
namespace kit {
class BackBuffer;
class AccessibleWindow;
}  // namespace kit

struct TFontInfo {
    std::wstring name;
    int size = 12;  // pixels
    bool bold = false;
    bool underline = false;
    bool italic = false;
};

class CPaintManagerUI {
  public:
    CPaintManagerUI();
    ~CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    // ---- process-wide ----
    static void SetInstance(HINSTANCE instance);
    static HINSTANCE GetInstance();
    // The folder of the instance's module, with a trailing backslash.
    static std::wstring GetInstancePath();
    // The skin folder pictures are read from; a trailing backslash is added when missing.
    static void SetResourcePath(std::wstring_view path);
    static const std::wstring& GetResourcePath();
    // Forgets every cached picture and repaints every window, so pictures come from disk again.
    static void ReloadSkin();
    // The pictures mapped from their files keep only the pages that a later
    // paint reads again: call it when what was drawn is on the screen.
    static void LetGoOfPicturePages();
    // Gets, pre-translates (message filters for native child windows), translates and
    // dispatches messages until the quit message arrives; returns its exit code.
    // Runs the callbacks of signalled wait handles in between.
    static int MessageLoop();
    // Has the message loop call `signalled` on its own thread whenever the
    // handle is signalled (the callback resets it), until RemoveWaitHandle;
    // at most a few dozen handles. False (and nothing is waited for) for a
    // null handle or when the loop waits on as many as it can.
    [[nodiscard]] static bool AddWaitHandle(HANDLE handle, std::function<void()> signalled);
    static void RemoveWaitHandle(HANDLE handle);
    // Runs the callbacks of the handles signalled now (for a message loop of
    // one's own).
    static void RunSignalledWaits();
    // True when a message filter took a key message of a native child window.
    static bool TranslateMessage(const MSG* msg);
    // Handles every message already queued for this thread, then returns.
    static void PumpMessages();

    // ---- the window ----
    void Init(HWND hwnd);
    HWND GetPaintWindow() const { return m_hwnd; }
    // Takes ownership of the tree and lays it out on the next paint.
    bool AttachDialog(CControlUI* root);
    CControlUI* GetRoot() const { return m_root; }
    // Offers a window message to the kit; true when it took it (lRes is then the result).
    bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);

    // ---- scale ----
    // The window's dots per inch, read from its monitor at Init. Layout
    // positions, sizes, fonts and pictures stay in layout pixels (96 per inch);
    // the window, its paint and the mouse positions it receives are physical,
    // scaled by dpi / 96 (the paint through a world transform, so texts are
    // drawn at the scaled size and pictures from their copy for the scale).
    int GetDpi() const { return m_dpi; }
    // A new density (another monitor): the client keeps its layout size, so the
    // window is resized; the tree is laid out and painted again.
    void SetDpi(int dpi);
    // A point of the physical client area in layout coordinates, and back.
    POINT ToLayout(POINT client) const;
    POINT ToClient(POINT layout) const;
    RECT ToClient(const RECT& layout) const;
    SIZE ToClient(SIZE layout) const;

    // The client size in layout pixels.
    SIZE GetInitSize() const { return m_initSize; }
    // Sets the client size of the window (when it exists; scaled) and remembers it.
    void SetInitSize(int cx, int cy);
    const RECT& GetCaptionRect() const { return m_caption; }
    void SetCaptionRect(const RECT& rc) { m_caption = rc; }
    const RECT& GetSizeBox() const { return m_sizeBox; }
    void SetSizeBox(const RECT& rc) { m_sizeBox = rc; }
    SIZE GetRoundCorner() const { return m_roundCorner; }
    void SetRoundCorner(int cx, int cy) { m_roundCorner = {cx, cy}; }
    // 0..255 makes the window layered with that opacity; 256 and more removes the layered style.
    void SetOpacity(int opacity);
    int GetOpacity() const { return m_opacity; }
    // The last mouse position in client coordinates.
    POINT GetMousePos() const { return m_mouse; }

    // ---- fonts ----
    // Adds (or replaces) the font with this id; returns the id.
    int AddFont(int id, std::wstring_view name, int size, bool bold, bool underline, bool italic);
    // The font with this id, or the default font.
    HFONT GetFont(int id);
    // The font with this id in another style (for {b}, {u}, {i} in texts).
    HFONT GetStyledFont(int id, bool bold, bool underline, bool italic);
    // The font with this id at the window's scale, for native child windows (edits),
    // which draw without the paint's transform.
    HFONT GetNativeFont(int id);
    const TFontInfo* GetFontInfo(int id) const;
    int GetFontCount() const { return static_cast<int>(m_fonts.size()); }
    void SetDefaultFont(std::wstring_view name, int size, bool bold, bool underline, bool italic);
    const TFontInfo& GetDefaultFontInfo() const;
    // Takes over another window's fonts and default font (pop-ups that show that window's texts).
    void CopyFontsFrom(const CPaintManagerUI& other);

    // ---- defaults from layouts ----
    void AddDefaultAttributeList(std::wstring_view controlName, std::wstring_view attributes);
    // The attribute list for this tag (or "VScrollBar"), or null.
    const wchar_t* GetDefaultAttributeList(std::wstring_view controlName) const;

    // ---- notifications and filters ----
    bool AddNotifier(INotifyUI* notifier);
    bool RemoveNotifier(INotifyUI* notifier);
    bool AddPreMessageFilter(IMessageFilterUI* filter);
    bool RemovePreMessageFilter(IMessageFilterUI* filter);
    // Told after every WM_PAINT of the window, in the order added.
    bool AddAfterPaint(IAfterPaintUI* observer);
    bool RemoveAfterPaint(IAfterPaintUI* observer);
    // Raises a notification about `control`. Synchronous: every notifier has run when it
    // returns. Posted: delivered from the message queue after the current handler returned.
    void SendNotify(CControlUI* control, std::wstring_view type, WPARAM wParam = 0, LPARAM lParam = 0,
                    bool bAsync = false);
    void SendNotify(TNotifyUI& msg, bool bAsync = false);

    // ---- controls ----
    // First control with this name, depth-first from the root.
    CControlUI* FindControl(std::wstring_view name) const;
    // Top-most visible control under the point (client coordinates).
    CControlUI* FindControl(POINT pt) const;
    CControlUI* FindSubControlByName(CControlUI* parent, std::wstring_view name) const;
    CControlUI* GetFocus() const { return m_focus; }
    void SetFocus(CControlUI* control);
    CControlUI* GetHotControl() const { return m_hover; }
    bool SetTimer(CControlUI* control, UINT id, UINT elapse);
    bool KillTimer(CControlUI* control, UINT id);
    // Forgets everything that points at a control that goes away.
    void ReapObjects(CControlUI* control);

    // ---- keyboard ----
    // The window's tab stops in focus order: inside each container by `taborder`, then
    // row by row from the top, left to right in a row; the options of a group are one
    // stop (its selected option, else its first).
    std::vector<CControlUI*> GetFocusOrder() const;
    // Tab and Shift+Tab: the focus goes to the next (previous) stop, around at the ends.
    bool MoveFocus(bool forward);
    // An arrow inside the focused option's group: key by key along a row, row by row.
    bool MoveFocusInGroup(WPARAM arrow);
    // Esc and Enter that no control took act as a click on these (the layout's
    // Window `cancel` and `default`).
    void SetCancelControl(std::wstring_view name) { m_cancelControl.assign(name); }
    void SetDefaultControl(std::wstring_view name) { m_defaultControl.assign(name); }
    bool HasDefaultControl() const { return !m_defaultControl.empty(); }
    // The mark around the focused control shows once the keyboard moved the
    // focus and goes with a mouse press; its colour is the layout's `focuscolor`.
    void ShowFocusMark(bool shown);
    bool IsFocusMarkShown() const { return m_focusMarkShown; }
    void SetFocusMarkColor(uint32_t argb) { m_focusMarkColor = argb; }

    // ---- screen readers ----
    // Names a control before its own text, its `label` control's name and its
    // tooltip (the program's words for what its pictures show); empty: no word.
    using AccessibleNamer = std::function<std::wstring(const CControlUI&)>;
    void SetAccessibleNamer(AccessibleNamer namer);
    std::wstring AccessibleNameOf(const CControlUI& control) const;
    // What the window is called (a popup's question); the window's text when none was set.
    void SetAccessibleWindowName(std::wstring_view name);
    std::wstring GetAccessibleWindowName() const;
    // The controls a screen reader sees, in the tree's order: tab stops, a
    // list's rows and labels with a name. Child id n is the n-th.
    std::vector<CControlUI*> GetAccessibleControls() const;
    // Tells screen readers that the control changed (EVENT_OBJECT_FOCUS, ...).
    void RaiseAccessibleEvent(DWORD event, CControlUI* control);

    // ---- painting ----
    void Invalidate();
    void Invalidate(const RECT& rc);
    // The tree must be laid out again before the next paint.
    void NeedUpdate();
    // Lays out the tree over the client area (when needed) and paints all of it into `hdc`.
    void PaintTo(HDC hdc);
    // Lays out now when a layout is pending (tests and the program may need positions at once).
    void UpdateLayout();

  private:
    struct FontEntry;
    struct TimerEntry {
        CControlUI* control;
        UINT localId;
        UINT_PTR windowId;
    };
    struct PendingNotify {
        TNotifyUI msg;
        bool dropped = false;
    };

    // Waits for a message or a handle, running a signalled handle's callback;
    // false when the wait itself failed.
    static bool WaitForMessageOrHandle();
    void OnPaint();
    void LayoutIfNeeded();
    void PaintThroughBackBuffer(HDC dc, const RECT& area);
    // Sets the world transform that scales layout pixels to the window's; false at 96 per inch.
    bool ScaleDc(HDC dc) const;
    bool RunFilters(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    void RunAfterPaint();
    void DeliverPosted();
    void OnMouseMove(POINT pt);
    void OnMouseLeave();
    // Whether the system still reports this window's mouse leave and hover.
    bool SystemTracksMouse() const;
    // Asks the system for the mouse's leave (and hover) of this window.
    void TrackMouse(DWORD what);
    // After the hover: no tracking while the mouse rests, a hook for its next move.
    void RestMouse();
    void EndRest();
    // The mouse's first input after its rest, at that screen point.
    void OnRestEnded(POINT screen);
    static LRESULT CALLBACK OnRestingMouseInput(int code, WPARAM wParam, LPARAM lParam);
    void OnButtonDown(POINT pt, UIEventType type, WPARAM keys);
    void OnButtonUp(POINT pt, WPARAM keys);
    void OnCaptureLost();
    bool OnContextMenu(LPARAM lParam, WPARAM wParam);
    void OnWheel(WPARAM wParam, LPARAM lParam);
    void OnKey(UIEventType type, WPARAM wParam, LPARAM lParam);
    void OnKeyDown(WPARAM key, LPARAM lParam);
    LRESULT AnswerGetObject(WPARAM wParam, LPARAM lParam);
    void DisconnectAccessible();
    // The tab stop that holds the control (a list for its row).
    CControlUI* FocusStopOf(CControlUI* control) const;
    RECT FocusMarkRect() const;
    void InvalidateFocusMark();
    void PaintFocusMark(HDC hdc);
    bool OnTimer(UINT_PTR id);
    void SendEvent(CControlUI* control, UIEventType type, POINT pt, WPARAM wParam = 0, LPARAM lParam = 0);
    void ShowToolTip(CControlUI* control);
    void HideToolTip();
    HFONT DefaultFont();

    HWND m_hwnd = nullptr;
    CControlUI* m_root = nullptr;
    bool m_layoutPending = true;
    // The whole client area waits for its paint: further invalidations add nothing.
    bool m_wholeWindowInvalid = false;
    bool m_initSent = false;
    SIZE m_initSize{};
    int m_dpi = 96;
    RECT m_caption{};
    RECT m_sizeBox{};
    SIZE m_roundCorner{};
    int m_opacity = 255;
    POINT m_mouse{};
    bool m_trackingMouse = false;

    CControlUI* m_hover = nullptr;
    CControlUI* m_click = nullptr;
    CControlUI* m_focus = nullptr;
    bool m_focusMarkShown = false;
    uint32_t m_focusMarkColor = 0xFFFFFFFF;
    int m_focusMarkWidth = 2;
    kit::AccessibleWindow* m_accessible = nullptr;  // one reference held while the window lives
    AccessibleNamer m_accessibleNamer;
    std::wstring m_accessibleWindowName;
    std::wstring m_cancelControl;
    std::wstring m_defaultControl;
    HWND m_tooltip = nullptr;
    CControlUI* m_tooltipOwner = nullptr;
    std::wstring m_tooltipText;

    std::vector<std::unique_ptr<FontEntry>> m_fonts;
    std::unique_ptr<FontEntry> m_defaultFont;
    std::vector<std::pair<std::wstring, std::wstring>> m_defaults;
    std::vector<INotifyUI*> m_notifiers;
    std::vector<IMessageFilterUI*> m_filters;
    std::vector<IAfterPaintUI*> m_afterPaint;
    std::deque<PendingNotify> m_posted;
    std::vector<TimerEntry> m_timers;
    UINT_PTR m_nextTimerId = 0x1000;

    std::unique_ptr<kit::BackBuffer> m_backBuffer;
    // Cleared when the manager is destroyed, so code that called out can tell.
    std::shared_ptr<bool> m_alive;
};
