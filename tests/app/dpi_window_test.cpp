// The main window on a monitor at 150 % and 200 %: this process is
// per-monitor aware as the program's manifest makes the program, runs in a
// Wine prefix whose screen has that density (run_dpi_test.sh gives it in
// CORVANE_TEST_DPI), and is clicked through the X display. The window shows
// the built skins, whose pictures come at 1x, 1.5x and 2x.
#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/button.h"
#include "corvane_kit/dpi.h"
#include "tests/app/emulated_keyboard.h"
#include "tests/app/window_program_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "tests/support/x_input.h"
#include "ui/shape/window_region.h"

namespace corvane {
namespace {

using test::PumpMessagesUntil;

constexpr DWORD kWait = 10000;
constexpr uint8_t kSlotA = 58;

int TestDpi() {
    wchar_t text[16] = {};
    return GetEnvironmentVariableW(L"CORVANE_TEST_DPI", text, 16) > 0 ? _wtoi(text) : 0;
}

// The process takes the density of each monitor, as the manifest asks for the program.
void BecomePerMonitorAware() {
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (set != nullptr) set(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));  // per monitor, v2
}

// 32-bit pixels (0x00RRGGBB), top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0x00FFFFFF; }
};

Picture ReadBitmap(HBITMAP bitmap, int width, int height) {
    Picture picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const win::WindowDc screen(nullptr);
    if (GetDIBits(screen.get(), bitmap, 0, height, picture.pixels.data(), &info, DIB_RGB_COLORS) != height)
        picture = {};
    return picture;
}

// A BMP or PNG file's pixels.
Picture ReadPictureFile(const std::wstring& path) {
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    Gdiplus::GpBitmap* file = nullptr;
    if (!started || Gdiplus::DllExports::GdipCreateBitmapFromFile(path.c_str(), &file) != Gdiplus::Ok)
        return {};
    HBITMAP handle = nullptr;
    Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap(file, &handle, 0);
    Gdiplus::DllExports::GdipDisposeImage(file);
    const win::Bitmap bitmap(handle);
    BITMAP info{};
    if (!bitmap || GetObjectW(bitmap.get(), sizeof(info), &info) == 0) return {};
    return ReadBitmap(bitmap.get(), info.bmWidth, info.bmHeight);
}

// What the window shows now, from its own surface.
Picture ReadWindow(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const win::WindowDc window(hwnd);
    const win::MemoryDc memory = win::CompatibleDc(window.get());
    const win::Bitmap bitmap(CreateCompatibleBitmap(window.get(), client.right, client.bottom));
    {
        const win::SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, client.right, client.bottom, window.get(), 0, 0, SRCCOPY);
    }
    return ReadBitmap(bitmap.get(), client.right, client.bottom);
}

class DpiWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        BecomePerMonitorAware();
        CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    }

    void SetUp() override {
        dpi = TestDpi();
        ASSERT_TRUE(dpi == 144 || dpi == 192) << "run through run_dpi_test.sh";
        ASSERT_TRUE(test::HasXInput());
        ASSERT_TRUE(keyboard.Start());
        test::UseAsWindowProgramFolder(folder);
        window = std::make_unique<CCorvaneSEWnd>(area);
        window->SetDeviceLibrary(&keyboard.device);
        window->SetHostServices(&keyboard.host);
        hwnd = window->Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                              1025, 701);
        ASSERT_NE(hwnd, nullptr);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !Text(L"fwversionlabel").empty(); }, kWait))
            << "the first window-init reads the keyboard";
        // The built skin, with its pictures for every scale.
        CPaintManagerUI::SetResourcePath(test::WindowsPath(CORVANE_DIST_DIR) + L"\\TalvernSkin");
        CPaintManagerUI::ReloadSkin();
        Paint();
    }

    void TearDown() override {
        if (hwnd != nullptr) DestroyWindow(hwnd);
        SetPopupOpenFlag(0);
        CPaintManagerUI::PumpMessages();
        window.reset();
    }

    CPaintManagerUI& Kit() { return window->PaintManager(); }
    CControlUI* Control(const wchar_t* name) { return Kit().FindControl(name); }
    std::wstring Text(const wchar_t* name) {
        CControlUI* control = Control(name);
        return control != nullptr ? control->GetText() : L"<missing>";
    }
    void Paint() {
        for (int i = 0; i < 3; ++i) {
            CPaintManagerUI::PumpMessages();
            UpdateWindow(hwnd);
        }
    }
    // The screen point at the physical centre of a layout rectangle.
    POINT ScreenCentreOf(const RECT& layout) {
        POINT at = Kit().ToClient(POINT{(layout.left + layout.right) / 2, (layout.top + layout.bottom) / 2});
        ClientToScreen(hwnd, &at);
        return at;
    }
    void ClickOnScreen(POINT at) {
        ASSERT_TRUE(test::RunXdotool(L"mousemove " + std::to_wstring(at.x) + L" " + std::to_wstring(at.y) +
                                     L" click 1"));
        Paint();
    }

    int dpi = 0;
    test::EmulatedKeyboard keyboard;
    test::TempFolder folder;
    test::RecordingNotifyArea area;
    std::unique_ptr<CCorvaneSEWnd> window;
    HWND hwnd = nullptr;
};

TEST_F(DpiWindowTest, TheWindowItsShapeAndItsControlsScaleWithTheDensity) {
    struct Expected {
        int dpi;
        SIZE window;
    };
    const Expected expected[] = {{144, {1538, 1052}}, {192, {2050, 1402}}};
    EXPECT_EQ(Kit().GetDpi(), dpi);
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    for (const Expected& e : expected) {
        if (e.dpi != dpi) continue;
        EXPECT_EQ(rc.right - rc.left, e.window.cx);
        EXPECT_EQ(rc.bottom - rc.top, e.window.cy);
    }
    // The shape is the mask's, scaled.
    const win::Region mask =
        CreateRegionFromMask(test::WindowsPath(CORVANE_DIST_DIR) + L"\\TalvernSkin\\Background_mask.bmp");
    ASSERT_TRUE(mask);
    RECT maskBox{}, shapeBox{};
    GetRgnBox(mask.get(), &maskBox);
    ASSERT_NE(GetWindowRgnBox(hwnd, &shapeBox), ERROR);
    const RECT scaledMask = kit::ToPhysical(maskBox, dpi);
    EXPECT_TRUE(EqualRect(&shapeBox, &scaledMask));

    // Controls keep their layout rectangles; the point of each at its scaled place finds it.
    const RECT close = Control(L"closebtn")->GetPos();
    EXPECT_EQ(close.left, 996);
    EXPECT_EQ(close.top, 11);
    for (const wchar_t* name : {L"closebtn", L"kprofile2option", L"selectlanguagecmb", L"macromanagebtn"}) {
        CControlUI* control = Control(name);
        ASSERT_NE(control, nullptr) << name;
        const RECT& pos = control->GetPos();
        for (POINT corner : {POINT{pos.left, pos.top}, POINT{pos.right - 1, pos.bottom - 1}}) {
            const POINT physical = Kit().ToClient(corner);
            EXPECT_EQ(Kit().FindControl(Kit().ToLayout(physical)), control) << name;
        }
    }
}

TEST_F(DpiWindowTest, MovingToAMonitorOfAnotherDensityScalesTheWindowAgain) {
    // The system's word that the window now lies on a monitor at the other density, with
    // the place it suggests.
    const int other = dpi == 144 ? 192 : 144;
    RECT suggested{40, 30, 40 + kit::ToPhysical(1025, other), 30 + kit::ToPhysical(701, other)};
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
    Paint();
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.left, 40);
    EXPECT_EQ(rc.top, 30);
    EXPECT_EQ(rc.right - rc.left, kit::ToPhysical(1025, other));
    EXPECT_EQ(rc.bottom - rc.top, kit::ToPhysical(701, other));
    EXPECT_EQ(Kit().GetDpi(), other);
    const win::Region mask =
        CreateRegionFromMask(test::WindowsPath(CORVANE_DIST_DIR) + L"\\TalvernSkin\\Background_mask.bmp");
    RECT maskBox{}, shapeBox{};
    GetRgnBox(mask.get(), &maskBox);
    ASSERT_NE(GetWindowRgnBox(hwnd, &shapeBox), ERROR);
    const RECT scaledMask = kit::ToPhysical(maskBox, other);
    EXPECT_TRUE(EqualRect(&shapeBox, &scaledMask));
    // A real click lands on what the layout puts there at the new scale.
    ClickOnScreen(ScreenCentreOf(Control(L"macromanagebtn")->GetPos()));
    EXPECT_TRUE(PumpMessagesUntil([&] { return window->State().CurrentTab() == Tab::kMacros; }, kWait));
}

TEST_F(DpiWindowTest, RealClicksAtTheScaledPlacesReachTheirControls) {
    // A profile button: the keyboard switches.
    ClickOnScreen(ScreenCentreOf(Control(L"kprofile2option")->GetPos()));
    EXPECT_TRUE(PumpMessagesUntil(
        [&] { return keyboard.Command("dump").text.find("current profile 2") != std::string::npos; }, kWait));
    EXPECT_TRUE(PumpMessagesUntil([&] { return !window->State().KeyboardBusy(); }, kWait))
        << "the switch ends";
    // A key of the map: it is selected.
    const KeyRect& key = window->State().Data().keyTable[kSlotA].rect;
    ClickOnScreen(ScreenCentreOf(RECT{key.left, key.top, key.right, key.bottom}));
    auto* button = static_cast<CButtonUI*>(window->State().Data().keyTable[kSlotA].button);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(PumpMessagesUntil(
        [&] { return button->GetNormalImage().find(L"KMBoxClick.bmp") != std::wstring::npos; }, kWait));
    // A tab: the macro page shows.
    ClickOnScreen(ScreenCentreOf(Control(L"macromanagebtn")->GetPos()));
    EXPECT_TRUE(PumpMessagesUntil([&] { return window->State().CurrentTab() == Tab::kMacros; }, kWait));
}

TEST_F(DpiWindowTest, KeysShowTheSkinsPictureForTheScaleNotTheSmallOneStretched) {
    // The mouse away from the keys, so every key shows its normal picture.
    ASSERT_TRUE(test::RunXdotool(L"mousemove 2300 1500"));
    Paint();
    const std::wstring skin = test::WindowsPath(CORVANE_DIST_DIR) + L"\\TalvernSkin\\";
    const Picture scaled = ReadPictureFile(skin + (dpi == 144 ? L"150" : L"200") + L"\\KMBox.png");
    const Picture small = ReadPictureFile(skin + L"KMBox.bmp");
    const Picture shown = ReadWindow(hwnd);
    ASSERT_GT(scaled.width, 0) << "the skin has pictures for the scale";
    ASSERT_GT(small.width, 0);
    ASSERT_GT(shown.width, 0);
    // Every pixel of the key (a cut-out of the key picture) is the scaled picture's;
    // the small picture stretched would differ at the edges of its legend.
    const KeyRect& key = window->State().Data().keyTable[kSlotA].rect;
    const RECT area = kit::ToPhysical(RECT{key.left, key.top, key.right, key.bottom}, dpi);
    int differing = 0, unlikeStretched = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (shown.At(x, y) != scaled.At(x, y)) ++differing;
            if (shown.At(x, y) != small.At(kit::ToLayout(x, dpi), kit::ToLayout(y, dpi))) ++unlikeStretched;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(unlikeStretched, 0);
}

}  // namespace
}  // namespace corvane
