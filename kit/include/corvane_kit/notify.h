#pragma once
// What the kit tells the program (notifications), what it offers it before the
// controls (message filters), what the builder asks it (custom tags), and the
// input events that travel from the paint manager to the controls.
#include <windows.h>

#include <string>
#include <string_view>

class CControlUI;

// A control event as the program receives it.
struct TNotifyUI {
    std::wstring sType;             // "click", "itemselect", "selectchanged", "menu", a popup's answer...
    CControlUI* pSender = nullptr;  // the control it is about
    DWORD dwTimestamp = 0;
    POINT ptMouse{};  // client coordinates of the sender's window at the time it was raised
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class INotifyUI {
  public:
    virtual void Notify(TNotifyUI& msg) = 0;

  protected:
    ~INotifyUI() = default;
};

// Sees every message of a window before the kit's controls do (and key messages of
// native child windows, such as a focused edit, when they pass the kit's message loop).
class IMessageFilterUI {
  public:
    // Set `bHandled` to stop the message here; the return value is then its result.
    virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;

  protected:
    ~IMessageFilterUI() = default;
};

// Told after each paint of a window, once the kit has drawn it: what draws over the
// controls, or changes them from what was drawn, does it here.
class IAfterPaintUI {
  public:
    virtual void AfterPaint() = 0;

  protected:
    ~IAfterPaintUI() = default;
};

// Asked for every layout tag before the kit's own tags; returns a new control or null.
class IDialogBuilderCallback {
  public:
    virtual CControlUI* CreateControl(const wchar_t* pstrClass) = 0;

  protected:
    ~IDialogBuilderCallback() = default;
};

// Input delivered to a control by its paint manager.
enum class UIEventType {
    MouseMove,
    MouseEnter,
    MouseLeave,
    MouseHover,
    ButtonDown,
    ButtonUp,
    DoubleClick,
    RightButtonDown,
    ContextMenu,
    ScrollWheel,
    SetFocus,
    KillFocus,
    KeyDown,
    KeyUp,
    Char,
    Timer,
};

struct UIEvent {
    UIEventType type = UIEventType::MouseMove;
    CControlUI* sender = nullptr;
    POINT ptMouse{};
    WPARAM wParam = 0;  // key code, timer id, wheel delta
    LPARAM lParam = 0;
    WORD keyState = 0;
};
