/*
 * Tests the display that announces the selected profile, with its animation replaced by a recorder
 * so that no test waits for it. PrepareDisplay hands over the module, the picture folder and a
 * region maker; the first ShowProfile makes the window, and each one then runs a slide, a hold and
 * a slide through the animator. The fixture writes the mask and the picture to a temporary folder,
 * and some tests delete one to reach the fallback. Drawing is checked by reading pixels back from
 * a memory surface.
 */
#include "ui/profile_display/tray_tip_message_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notify_test_support.h"
#include "tests/support/temp_folder.h"
#include "ui/profile_display/profile_display_text.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

// Mask and picture have the same size, but the display is placed by the mask's: without the mask
// it is placed as if its size were zero, even with the picture there.
constexpr int kMaskWidth = 300;
constexpr int kMaskHeight = 90;
constexpr COLORREF kPictureColour = RGB(0, 0, 200);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kCyan = RGB(24, 224, 224);

struct Animation {
    HWND window;
    DWORD milliseconds;
    DWORD flags;  // 0 for a hold
};

class RecordingAnimator final : public DisplayAnimator {
  public:
    // Only records, so the window stays hidden after ShowProfile unless a test shows it itself.
    void Animate(HWND window, DWORD milliseconds, DWORD flags) override {
        steps.push_back({window, milliseconds, flags});
    }
    // Goes into the same list as the slides, with a null window, so that the order of all steps
    // can be checked.
    void Hold(DWORD milliseconds) override { steps.push_back({nullptr, milliseconds, 0}); }
    std::vector<Animation> steps;
};

// The region maker the display is given: a region narrower than the mask,
// so a test can tell it was applied; records the file it was asked for.
std::wstring g_regionAskedFor;
// A plain function has no fixture to write to, so the path goes to a global. The region is 260
// wide against the mask's 300.
win::Region NarrowRegion(const std::wstring& path) {
    g_regionAskedFor = path;
    return win::Region(CreateRectRgn(0, 0, kMaskWidth - 40, kMaskHeight));
}

class ProfileDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The global outlives each test; without this a path from an earlier one could pass for
        // this one's.
        g_regionAskedFor.clear();
        test::WriteBitmapFile(
            folder.Path() + L"MessageBackMask.bmp", kMaskWidth, kMaskHeight,
            [](int x, int) { return x < kMaskWidth - 40 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
        test::WriteBitmapFile(folder.Path() + L"MessageBack.bmp", kMaskWidth, kMaskHeight,
                              [](int, int) { return kPictureColour; });
    }

    // Uses the same function as the display, so the window tests check only that its result is
    // applied. The arithmetic itself is checked with fixed numbers in the ProfileDisplayPosition
    // test.
    POINT ExpectedPosition(SIZE display) const {
        RECT screen = {};
        GetClientRect(GetDesktopWindow(), &screen);
        RECT work = {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        return ProfileDisplayPosition(screen, GetSystemMetrics(SM_CYSCREEN), work, display);
    }

    test::TempFolder folder;
    // Declared before the display, which is built with it, so it is also destroyed after the
    // display.
    RecordingAnimator animator;
    CTrayTipMessageDlg display{animator};
};

// Profiles count from 0 but are shown from 1 with two digits, so profile 3 reads 04. Languages 1
// and 2 have their own wording; 3 and 6 fall back to the English one.
TEST(ProfileDisplayText, ChineseLanguagesHaveTheirOwnTextOthersTheEnglish) {
    struct Case {
        uint8_t language;
        uint32_t profile;
        const wchar_t* text;
    } cases[] = {
        {0, 0, L"Profile 01 is selected!"}, {1, 0, L"  目前使用配置模式 01 !"},
        {2, 3, L"  目前使用配置模式 04 !"}, {3, 1, L"Profile 02 is selected!"},
        {6, 3, L"Profile 04 is selected!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileDisplayText(c.language, c.profile), c.text) << int{c.language};
}

// The taskbar's height is the screen's less the work area's: 1080 - 1040 = 40, so y = 1080 - 40 -
// 100 = 940 and x = 1920 - 300 = 1620. A work area of 1200 would give -120, which counts as 0 and
// leaves y at 980.
TEST(ProfileDisplayPosition, SitsAboveTheTaskbarAtTheRightEdge) {
    struct Case {
        RECT work;
        POINT at;
    } cases[] = {
        {{0, 0, 1920, 1040}, {1620, 940}},  // taskbar of 40 at the bottom
        {{0, 0, 1920, 1080}, {1620, 980}},  // no taskbar
        {{0, 0, 1920, 1200}, {1620, 980}},  // a work area taller than the screen counts as none
    };
    const RECT screen = {0, 0, 1920, 1080};
    for (const Case& c : cases) {
        const POINT at = ProfileDisplayPosition(screen, 1080, c.work, SIZE{300, 100});
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.y, c.at.y);
    }
}

TEST_F(ProfileDisplayTest, NoWindowIsMadeUntilTheDisplayIsFirstShown) {
    display.PrepareDisplay(GetModuleHandleW(nullptr), folder.Path(), &NarrowRegion);
    EXPECT_EQ(display.GetHwnd(), nullptr);
    EXPECT_TRUE(g_regionAskedFor.empty());
    display.ShowProfile(3, 0);
    const HWND made = display.GetHwnd();
    ASSERT_NE(made, nullptr);
    display.ShowProfile(1, 0);
    EXPECT_EQ(display.GetHwnd(), made);
    // Two showings of three steps each; step 3 is the first slide of the second showing and must
    // use the window already made.
    ASSERT_EQ(animator.steps.size(), 6u);
    EXPECT_EQ(animator.steps[3].window, made);
}

TEST_F(ProfileDisplayTest, UnpreparedShowingDoesNothing) {
    display.ShowProfile(2, 0);
    EXPECT_EQ(display.GetHwnd(), nullptr);
    EXPECT_TRUE(animator.steps.empty());
    // The request for profile 2 is dropped, not kept for a later preparation.
    EXPECT_EQ(display.ProfileShown(), 0u);
}

TEST_F(ProfileDisplayTest, MadeHiddenShapedTopmostWithoutTaskbarButtonAboveTheTaskbar) {
    display.PrepareDisplay(GetModuleHandleW(nullptr), folder.Path(), &NarrowRegion);
    display.ShowProfile(2, 0);
    const HWND hwnd = display.GetHwnd();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    // WS_CAPTION contains the WS_BORDER bit and one more, so this comparison asks for the border
    // and rules out a title bar.
    EXPECT_EQ(style & (WS_POPUP | WS_BORDER | WS_CAPTION), WS_POPUP | WS_BORDER);
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0);
    EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
    EXPECT_EQ(display.ProfileShown(), 2u);

    EXPECT_EQ(g_regionAskedFor, folder.Path() + L"MessageBackMask.bmp");
    RECT box = {};
    // A window without a region would give ERROR here. The right edge of 260 shows that the
    // maker's region was set, not one of the full mask width.
    ASSERT_EQ(GetWindowRgnBox(hwnd, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, kMaskWidth - 40);

    RECT placed = {};
    GetWindowRect(hwnd, &placed);
    // The full mask size counts for the position, not the narrower region.
    const POINT expected = ExpectedPosition(SIZE{kMaskWidth, kMaskHeight});
    EXPECT_EQ(placed.left, expected.x);
    EXPECT_EQ(placed.top, expected.y);
}

TEST_F(ProfileDisplayTest, WithoutTheMaskTheDisplayStaysRectangularAndIsPlacedAsIfOfSizeZero) {
    DeleteFileW((folder.Path() + L"MessageBackMask.bmp").c_str());
    display.PrepareDisplay(GetModuleHandleW(nullptr), folder.Path(),
                           [](const std::wstring&) { return win::Region(); });
    display.ShowProfile(0, 0);
    RECT box = {};
    // ERROR means that no region was set, so the window keeps its rectangular shape.
    EXPECT_EQ(GetWindowRgnBox(display.GetHwnd(), &box), ERROR);
    RECT placed = {};
    GetWindowRect(display.GetHwnd(), &placed);
    const POINT expected = ExpectedPosition(SIZE{0, 0});
    EXPECT_EQ(placed.left, expected.x);
    EXPECT_EQ(placed.top, expected.y);
}

// One showing takes three seconds in all: 500 ms up, 2000 ms held, 500 ms down. The hold has to
// lie between the slides, or the display would vanish at once.
TEST_F(ProfileDisplayTest, ShowingSlidesUpHoldsTwoSecondsAndSlidesDownHiding) {
    display.PrepareDisplay(GetModuleHandleW(nullptr), folder.Path(), &NarrowRegion);
    display.ShowProfile(2, 0);
    EXPECT_EQ(display.ProfileShown(), 2u);
    ASSERT_EQ(animator.steps.size(), 3u);
    EXPECT_EQ(animator.steps[0].window, display.GetHwnd());
    EXPECT_EQ(animator.steps[0].milliseconds, 500u);
    EXPECT_EQ(animator.steps[0].flags, 0x40008u);
    EXPECT_EQ(animator.steps[1].milliseconds, 2000u);
    EXPECT_EQ(animator.steps[1].flags, 0u);
    EXPECT_EQ(animator.steps[2].window, display.GetHwnd());
    EXPECT_EQ(animator.steps[2].milliseconds, 500u);
    EXPECT_EQ(animator.steps[2].flags, 0x50004u);
}

TEST_F(ProfileDisplayTest, PrintRequestsDrawThePictureAndTheRedText) {
    display.PrepareDisplay(GetModuleHandleW(nullptr), folder.Path(), &NarrowRegion);
    display.ShowProfile(0, 0);
    // Larger than the picture, so that its last pixel at (299, 89) lies well inside the surface.
    test::PixelSurface surface(kMaskWidth + 20, kMaskHeight + 20);
    SendMessageW(display.GetHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
    EXPECT_EQ(surface.At(2, 2), kPictureColour);
    EXPECT_EQ(surface.At(kMaskWidth - 1, kMaskHeight - 1), kPictureColour);
    // The glyphs depend on the installed fonts, so the test asks for a fair number of pure red
    // pixels in the text area and none above it, not for exact positions.
    EXPECT_GT(surface.CountInside(RECT{14, 28, 250, 78}, kRed), 20);
    EXPECT_EQ(surface.CountInside(RECT{0, 0, kMaskWidth, 28}, kRed), 0);
}

TEST_F(ProfileDisplayTest, WithoutThePictureTheTextIsStillDrawn) {
    DeleteFileW((folder.Path() + L"MessageBack.bmp").c_str());
    display.PrepareDisplay(GetModuleHandleW(nullptr), folder.Path(), &NarrowRegion);
    test::PixelSurface surface(kMaskWidth, kMaskHeight);
    // Drawn without ShowProfile, so no window exists; Draw needs only the preparation.
    display.Draw(surface.dc());
    // No picture was drawn here, so the surface still has its initial black.
    EXPECT_EQ(surface.At(2, 2), RGB(0, 0, 0));
    EXPECT_GT(surface.CountInside(RECT{14, 28, 250, 78}, kRed), 20);
}

TEST_F(ProfileDisplayTest, ErasingFillsTheBackgroundColour) {
    display.PrepareDisplay(GetModuleHandleW(nullptr), folder.Path(), &NarrowRegion);
    display.ShowProfile(0, 0);
    test::PixelSurface surface(50, 50);
    // A nonzero answer tells Windows that the background is done; with 0 it would still count as
    // not erased.
    EXPECT_NE(SendMessageW(display.GetHwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.dc()), 0), 0);
    EXPECT_EQ(surface.At(10, 10), kCyan);
    EXPECT_EQ(surface.At(49, 49), kCyan);
}

// Where the slide only shows the window, an ordinary paint puts the same
// picture and text on screen.
TEST_F(ProfileDisplayTest, OrdinaryPaintsDrawThePictureAndTheText) {
    display.PrepareDisplay(GetModuleHandleW(nullptr), folder.Path(), &NarrowRegion);
    display.ShowProfile(1, 0);
    const HWND hwnd = display.GetHwnd();
    // The recorder never shows the window, so the test does, without taking the focus from another
    // window.
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    // RDW_UPDATENOW has the paint done before the call returns, so the copy below needs no message
    // pump.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client = {};
    GetClientRect(hwnd, &client);
    // Sized by the client area, which the border makes smaller than the window; it must still hold
    // the text rectangle counted below.
    test::PixelSurface surface(client.right, client.bottom);
    {
        const win::WindowDc window(hwnd);
        BitBlt(surface.dc(), 0, 0, client.right, client.bottom, window.get(), 0, 0, SRCCOPY);
    }
    EXPECT_EQ(surface.At(2, 2), kPictureColour);
    EXPECT_GT(surface.CountInside(RECT{14, 28, 250, 78}, kRed), 20);
}

}  // namespace
}  // namespace corvane
