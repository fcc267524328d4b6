// The step list's context menu: "Insert Default Delay", "Edit" and
// "Delete" in the program's language, at the pointer and inside the work
// area. Choosing an item posts a notification named after it to the step
// list; the menu closes on its choice, when it loses the focus, and on Esc.
// It sets no popup bit: a new menu may open while an old one is closing.
#pragma once

#include <cstdint>
#include <string>

#include "corvane_kit/notify.h"
#include "corvane_kit/paint_manager.h"
#include "corvane_kit/window.h"

class CControlUI;

namespace corvane {

inline constexpr const wchar_t* kMenuWindowClass = L"MenuWnd";

class CMenuWnd final : public CWindowWnd, public INotifyUI, public IMessageFilterUI {
  public:
    // Opens a menu owned by owner at the screen point for the step list
    // (anchor); null when it could not be made. The menu frees itself.
    static CMenuWnd* Open(HWND owner, CControlUI* anchor, POINT screenPoint, uint8_t language);

    void Notify(TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  protected:
    const wchar_t* GetWindowClassName() const override { return kMenuWindowClass; }
    void OnFinalMessage(HWND hwnd) override;

  private:
    CMenuWnd(CControlUI* anchor, uint8_t language) : anchor_(anchor), language_(language) {}
    ~CMenuWnd() override = default;
    void OnCreate();
    // The item texts of the language; the menu as wide as the widest needs.
    void SetItems();
    int TextWidth(const std::wstring& text, int font);
    void PlaceAt(POINT pointer);
    // Up and Down mark the next enabled item, Enter and Space choose it.
    void MoveKeyboardItem(bool down);
    void ChooseKeyboardItem();

    CControlUI* anchor_;
    uint8_t language_;
    CPaintManagerUI manager_;
    bool closing_ = false;
    int keyboardItem_ = -1;  // the item the arrows marked, or none
};

}  // namespace corvane
