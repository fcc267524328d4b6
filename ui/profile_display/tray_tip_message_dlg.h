// The profile display: a small shaped window above the taskbar at the
// right edge of the screen that slides up, shows which profile is now
// selected, stays two seconds and slides away. The window-init tells it
// where its pictures are; its window is made, hidden, when it is first shown
// (when the profile changes while the main window is hidden), so a start
// that never shows it does not pay for it.
//
// Its picture and text are drawn for the print requests of the slide
// animation and also on ordinary paints, so the display is visible where
// the animation only shows and hides the window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/profile_display/modeless_dialog.h"
#include "win/scoped_win.h"

namespace corvane {

inline constexpr WORD kProfileDisplayTemplate = 129;
inline constexpr DWORD kDisplaySlideTime = 500;                                  // ms, each way
inline constexpr DWORD kDisplayHoldTime = 2000;                                  // ms on screen
inline constexpr DWORD kDisplaySlideIn = AW_SLIDE | AW_VER_NEGATIVE;             // 0x40008, upwards
inline constexpr DWORD kDisplaySlideOut = AW_SLIDE | AW_HIDE | AW_VER_POSITIVE;  // 0x50004, downwards

// The seam between the display and the platform's animation and the hold,
// so that tests see what is asked for without waiting.
class DisplayAnimator {
  public:
    virtual ~DisplayAnimator() = default;
    virtual void Animate(HWND window, DWORD milliseconds, DWORD flags) = 0;
    // Holds the calling thread; no messages are dispatched meanwhile.
    virtual void Hold(DWORD milliseconds) = 0;
};

// AnimateWindow and Sleep.
DisplayAnimator& SystemAnimator();

// Makes the window region of a mask bitmap file (its non-white pixels);
// null when the file cannot be loaded.
using MaskRegionMaker = win::Region (*)(const std::wstring& bitmapPath);

// Where the display goes: its bottom-right corner at the screen's right
// edge, directly above a taskbar whose height is the screen height less
// the work area's height.
POINT ProfileDisplayPosition(const RECT& screen, int screenHeight, const RECT& workArea, SIZE display);

class CTrayTipMessageDlg final : public ModelessDialog {
  public:
    explicit CTrayTipMessageDlg(DisplayAnimator& animator = SystemAnimator()) : animator_(animator) {}

    // Remembers what the display's window is made from: template 129 of
    // module, shaped and sized by pictureFolder + "MessageBackMask.bmp".
    // pictureFolder ends with a backslash. No window is made yet.
    void PrepareDisplay(HINSTANCE module, std::wstring pictureFolder, MaskRegionMaker makeRegion);

    // Slides the display in for the profile (0..3) in the language's text,
    // holds it and slides it out; returns after about three seconds. The
    // first call makes the window: hidden, shaped, topmost, above the
    // taskbar at the right. Nothing happens before PrepareDisplay or when
    // the window cannot be made.
    void ShowProfile(uint8_t profile, uint8_t language);

    uint32_t ProfileShown() const { return profileShown_; }

    // The picture "MessageBack.bmp" at (0, 0) and the red profile text.
    void Draw(HDC dc) const;

  private:
    bool CreateHiddenWindow();
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void DrawPicture(HDC dc) const;
    void DrawProfileText(HDC dc) const;
    void PlaceAboveTaskbar(SIZE display);

    DisplayAnimator& animator_;
    HINSTANCE module_ = nullptr;
    std::wstring pictureFolder_;
    MaskRegionMaker makeRegion_ = nullptr;
    uint32_t profileShown_ = 0;
    uint8_t language_ = 0;
};

}  // namespace corvane
