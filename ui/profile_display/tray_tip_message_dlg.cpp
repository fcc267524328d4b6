/*
 * Shows the selected profile in a topmost popup. ShowProfile makes the window on first use, stores
 * profile and language, then slides in, repaints, holds and slides out, all on the calling thread.
 * Drawing takes no arguments but the device context: it reads the stored values, for WM_PAINT as
 * well as for the print messages of the animation. PrepareDisplay has to come first, because
 * creation gives up without a module.
 */
#include "ui/profile_display/tray_tip_message_dlg.h"

#include <cwchar>
#include <utility>

#include "ui/shape/window_region.h"
#include "win/scoped_win.h"
#include "ui/profile_display/profile_display_text.h"

namespace corvane {

namespace {

constexpr const wchar_t* kMaskFile = L"MessageBackMask.bmp";
constexpr const wchar_t* kPictureFile = L"MessageBack.bmp";
constexpr COLORREF kBackgroundColour = RGB(24, 224, 224);
constexpr COLORREF kTextColour = RGB(255, 0, 0);
constexpr RECT kTextRect = {14, 28, 250, 78};

class SystemDisplayAnimator final : public DisplayAnimator {
  public:
    void Animate(HWND window, DWORD milliseconds, DWORD flags) override {
        AnimateWindow(window, milliseconds, flags);
    }
    void Hold(DWORD milliseconds) override { Sleep(milliseconds); }
};

win::GdiObject<HBITMAP> LoadBitmapFile(const std::wstring& path) {
    return win::GdiObject<HBITMAP>(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

// A null bitmap gives 0 by 0, so a mask file that does not load does not stop the window from
// being made.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

// The stock GUI font made bold, 16 high, in the display's face.
win::GdiObject<HFONT> CreateDisplayFont() {
    LOGFONTW font = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    std::wcsncpy(font.lfFaceName, L"zerothre (TrueType)", LF_FACESIZE - 1);
    font.lfWeight += 700;
    font.lfCharSet = DEFAULT_CHARSET;
    // A positive height is the height of the character cell, not of the characters alone.
    font.lfHeight = 16;
    return win::GdiObject<HFONT>(CreateFontIndirectW(&font));
}

}  // namespace

// Made on the first call and kept until the program ends, so the reference a dialog holds stays
// valid.
DisplayAnimator& SystemAnimator() {
    static SystemDisplayAnimator animator;
    return animator;
}

// With a screen of 1920 by 1080, a work area 1040 high and a display of 260 by 80, the taskbar
// height is 40 and the result is (1660, 960). A work area as high as the screen, as with a taskbar
// at the side, gives height 0 and no upward shift.
POINT ProfileDisplayPosition(const RECT& screen, int screenHeight, const RECT& workArea, SIZE display) {
    const int workHeight = workArea.bottom - workArea.top;
    const int taskbarHeight = screenHeight > workHeight ? screenHeight - workHeight : 0;
    return POINT{screen.right - display.cx, screen.bottom - taskbarHeight - display.cy};
}

void CTrayTipMessageDlg::PrepareDisplay(HINSTANCE module, std::wstring pictureFolder,
                                        MaskRegionMaker makeRegion) {
    module_ = module;
    pictureFolder_ = std::move(pictureFolder);
    makeRegion_ = makeRegion;
}

bool CTrayTipMessageDlg::CreateHiddenWindow() {
    if (module_ == nullptr) return false;
    // The mask is loaded here only to be measured; the temporary bitmap lives until BitmapSize has
    // returned.
    const SIZE display = BitmapSize(LoadBitmapFile(pictureFolder_ + kMaskFile).get());
    // OnInitDialog runs inside this call, so the window is shaped before it is placed.
    if (!Create(module_, kProfileDisplayTemplate, nullptr)) return false;
    PlaceAboveTaskbar(display);
    return true;
}

BOOL CTrayTipMessageDlg::OnInitDialog() {
    const HWND hwnd = GetHwnd();
    // A tool window has no taskbar button.
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, (exStyle & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
    profileShown_ = 0;
    if (makeRegion_ != nullptr) ShapeWindow(hwnd, makeRegion_(pictureFolder_ + kMaskFile));
    return TRUE;
}

void CTrayTipMessageDlg::PlaceAboveTaskbar(SIZE display) {
    RECT screen = {};
    // The desktop window's client area and SPI_GETWORKAREA both describe the primary monitor, so
    // that is where the display appears.
    GetClientRect(GetDesktopWindow(), &screen);
    RECT workArea = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const POINT at = ProfileDisplayPosition(screen, GetSystemMetrics(SM_CYSCREEN), workArea, display);
    // SWP_NOSIZE makes the two zeros ignored, and SWP_NOACTIVATE leaves the focus with the program
    // the user is working in.
    SetWindowPos(GetHwnd(), HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CTrayTipMessageDlg::ShowProfile(uint8_t profile, uint8_t language) {
    if (GetHwnd() == nullptr && !CreateHiddenWindow()) return;
    const HWND hwnd = GetHwnd();
    // Stored after creation, because OnInitDialog sets profileShown_ back to 0.
    profileShown_ = profile;
    language_ = language;
    animator_.Animate(hwnd, kDisplaySlideTime, kDisplaySlideIn);
    // Paint now: no messages are dispatched during the hold.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    animator_.Hold(kDisplayHoldTime);
    animator_.Animate(hwnd, kDisplaySlideTime, kDisplaySlideOut);
}

void CTrayTipMessageDlg::Draw(HDC dc) const {
    DrawPicture(dc);
    DrawProfileText(dc);
}

void CTrayTipMessageDlg::DrawPicture(HDC dc) const {
    // The file is loaded anew for each draw; when that fails, the text is still drawn, on the
    // plain background.
    const win::GdiObject<HBITMAP> picture = LoadBitmapFile(pictureFolder_ + kPictureFile);
    if (!picture) return;
    const SIZE size = BitmapSize(picture.get());
    const win::MemoryDc source = win::CompatibleDc(dc);
    // Declared after the picture and the memory DC, so it is destroyed before them: a bitmap
    // should not be deleted while a DC still has it selected.
    win::SelectedObject selected(source.get(), picture.get());
    BitBlt(dc, 0, 0, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
}

void CTrayTipMessageDlg::DrawProfileText(HDC dc) const {
    const std::wstring text = ProfileDisplayText(language_, profileShown_);
    const win::GdiObject<HFONT> font = CreateDisplayFont();
    win::SelectedObject selected(dc, font.get());
    const COLORREF previousColour = SetTextColor(dc, kTextColour);
    // The DC belongs to the caller, so text colour and background mode are put back below.
    // Transparent mode keeps the picture visible behind the letters.
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    RECT rc = kTextRect;
    // The rectangle is 236 pixels wide (14 to 250); longer text is cut and ends in an ellipsis.
    DrawTextW(dc, text.c_str(), -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS);
    SetBkMode(dc, previousMode);
    SetTextColor(dc, previousColour);
}

bool CTrayTipMessageDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (message) {
        case WM_ERASEBKGND: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            RECT clip = {};
            GetClipBox(dc, &clip);
            const win::GdiObject<HBRUSH> brush(CreateSolidBrush(kBackgroundColour));
            FillRect(dc, &clip, brush.get());
            // Nonzero reports the background as erased, so the default processing does not fill it
            // again.
            result = 1;
            return true;
        }
        case WM_PRINT:
        case WM_PRINTCLIENT:
            // The animation captures the window through these; the default
            // processing runs afterwards as well.
            Draw(reinterpret_cast<HDC>(wParam));
            return false;
        case WM_PAINT: {
            PAINTSTRUCT paint = {};
            // BeginPaint sends WM_ERASEBKGND when an erase is pending, so the background is filled
            // before the picture goes on top.
            const HDC dc = BeginPaint(GetHwnd(), &paint);
            Draw(dc);
            EndPaint(GetHwnd(), &paint);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace corvane
