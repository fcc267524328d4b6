#pragma once
// Driving kit windows from tests: input as the window would receive it (sent or
// posted messages, pumped through the kit's message translation), painting a
// window's tree into pixels, and a small host window that records notifications.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "corvane_kit/kit.h"

namespace kit_test {

// Handles everything queued for this thread (posted notifications, posted input).
void Pump();

void MoveMouse(HWND hwnd, int x, int y);
void PressLeft(HWND hwnd, int x, int y);
void ReleaseLeft(HWND hwnd, int x, int y);
// Move, press and release at a client point.
void Click(HWND hwnd, int x, int y);
// Right press and release; the window's default handling turns the release into WM_CONTEXTMENU.
void RightClick(HWND hwnd, int x, int y);
void Wheel(HWND hwnd, int x, int y, int notches);
// Posts key-down (and key-up) to `target` and pumps, so native child windows see the
// kit's message translation as in the message loop.
void PressKey(HWND target, UINT virtualKey);
// Posts WM_CHAR for each character and pumps.
void TypeText(HWND target, std::wstring_view text);

// The centre of a control, for clicking it.
POINT CenterOf(const CControlUI* control);

// The window's tree painted into a 32-bit bitmap that starts filled with `background`.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0x00RRGGBB, top row first
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
Pixels PaintToPixels(CPaintManagerUI& manager, int width, int height, uint32_t background = 0x00FF00FF);

// A pop-up window for tests: builds a layout from a string, records every
// notification as "type:sender-name", and can forward notifications to another handler.
class HostWindow : public CWindowWnd, public INotifyUI {
  public:
    struct Record {
        std::wstring type;
        std::wstring sender;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    // Creates and shows the window with the layout; false (with the builder's error) when it fails.
    bool Open(std::wstring_view layout, int width, int height, IDialogBuilderCallback* callback = nullptr);
    void Destroy();
    ~HostWindow() override;

    CPaintManagerUI& Manager() { return m_manager; }
    template <typename T = CControlUI>
    T* Find(std::wstring_view name) {
        return static_cast<T*>(m_manager.FindControl(name));
    }
    const BuildError& Error() const { return m_error; }
    const std::vector<std::wstring>& Warnings() const { return m_warnings; }
    std::vector<Record>& Records() { return m_records; }
    // Records as "type:sender" texts, for compact comparisons.
    std::vector<std::wstring> Log() const;
    void ClearLog() { m_records.clear(); }
    // Called for every notification after it is recorded.
    void SetHandler(std::function<void(TNotifyUI&)> handler) { m_handler = std::move(handler); }

    void Notify(TNotifyUI& msg) override;

  protected:
    const wchar_t* GetWindowClassName() const override { return L"CorvaneKitTestHost"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  private:
    CPaintManagerUI m_manager;
    BuildError m_error;
    std::vector<std::wstring> m_warnings;
    std::vector<Record> m_records;
    std::function<void(TNotifyUI&)> m_handler;
    std::wstring m_layout;
    IDialogBuilderCallback* m_callback = nullptr;
    bool m_built = false;
};

}  // namespace kit_test
