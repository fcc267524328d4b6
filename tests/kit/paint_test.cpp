// Layouts painted into bitmaps and checked at chosen pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_driver.h"
#include "skin_files.h"
#include "win/scoped_win.h"

namespace {

// Colours as read back from a paint, 0xRRGGBB without alpha. The layouts and the picture writers
// use 0xAARRGGBB instead.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0x000000;

// Each control has its own spot on a white container, so a wrong pixel points to one control, and
// white means that nothing was drawn there. Positions are left, top, right, bottom with the last
// two exclusive: the control at 20,0,30,10 covers x 20 to 29.
constexpr wchar_t kPictures[] =
    LR"(
<Window size="200,100">
  <Font id="0" name="Arial" size="30" bold="true" />
  <Container bkcolor="#FFFFFFFF">
    <Control float="true" pos="0,0,10,10" bkimage="file='masked.bmp' mask='#FFFF00FF'" />
    <Control float="true" pos="20,0,30,10" bkimage="file='strip.bmp' source='10,0,20,10'" />
    <Control float="true" pos="40,0,70,30" bkimage="file='frame.bmp' corner='3,3,3,3'" />
    <Control float="true" pos="80,0,90,10" bkimage="alpha.png" />
    <Label name="redtext" float="true" pos="100,0,200,40" text="MMMM" textcolor="#00FF0000" font="0" />
    <Control float="true" pos="0,50,10,60" bkcolor="#00000000" />
    <Control float="true" pos="20,50,30,60" bkcolor="#FF00FF00" />
    <Control float="true" pos="40,50,50,60" bkcolor="#FF0000FF" bkimage="missing.bmp" />
    <Button name="key" float="true" pos="60,50,70,60" normalimage="file='strip.bmp' source='0,0,10,10'"
            hotimage="file='strip.bmp' source='20,0,30,10'" />
    <Control float="true" pos="80,50,90,60" bkcolor="#FF000000" bordersize="2" bordercolor="#FFFF0000" />
    <Control float="true" pos="100,50,116,66" bkimage="photo.jpg" />
    <Control float="true" pos="120,50,130,60" bkimage="copied.png" />
    <Control float="true" pos="140,50,150,60" bkimage="file='copiedmask.png' mask='#FF00FF00'" />
    <Control float="true" pos="160,50,170,60" bkimage="wrongbits.png" />
    <Control float="true" pos="180,50,190,60" bkimage="short.png" />
  </Container>
</Window>)";

// Opens the picture layout in a fresh host window for every test. The folder is static and
// outlives the tests, so a test that overwrites a picture has to write the old one back; SetUp
// only resets the resource path and reloads the skin.
class Painting : public testing::Test {
  protected:
    // The pictures are written once for both suites: the kit keeps those it
    // has drawn open, so they cannot be written over.
    static void SetUpTestSuite() {
        // The folder name doubles as the mark that the pictures exist: the setup runs once per
        // suite, and the second suite finds the name filled in.
        if (!folder.empty()) return;
        folder = kit_test::MakeSkinFolder(L"paint");
        // A 4 by 4 square of the mask colour, at 3 to 6 both ways, inside red. Pixel 5,5 falls in
        // the square and 1,1 outside it.
        ASSERT_TRUE(kit_test::WriteBmp(folder + L"masked.bmp", 10, 10, [](int x, int y) {
            return (x >= 3 && x < 7 && y >= 3 && y < 7) ? 0xFFFF00FFu : 0xFFFF0000u;
        }));
        // Three bands of 10 pixels, red, green and blue, so the colour drawn tells which source
        // rectangle was cut: 10,0,20,10 is green only, and one column too far would show red or
        // blue.
        ASSERT_TRUE(kit_test::WriteBmp(folder + L"strip.bmp", 30, 10, [](int x, int) {
            return x < 10 ? 0xFFFF0000u : x < 20 ? 0xFF00FF00u : 0xFF0000FFu;
        }));
        // A black frame 3 pixels wide around a white middle, the same width as the corners in the
        // layout. Stretched to 30 by 30 at x 40, the frame keeps columns 40 to 42 and 67 to 69,
        // and the middle fills 43 to 66.
        ASSERT_TRUE(kit_test::WriteBmp(folder + L"frame.bmp", 9, 9, [](int x, int y) {
            return (x < 3 || y < 3 || x >= 6 || y >= 6) ? 0xFF000000u : 0xFFFFFFFFu;
        }));
        // One flat colour, because JPEG does not keep exact values and edges would blur into their
        // neighbours.
        ASSERT_TRUE(kit_test::WriteJpeg(folder + L"photo.jpg", 16, 16, [](int, int) { return 0xFF2060E0u; }));
        // The transparent half still carries red in its colour bytes, so a paint that ignored
        // alpha would show red there and not the white behind.
        ASSERT_TRUE(kit_test::WritePng(folder + L"alpha.png", 10, 10,
                                       [](int x, int) { return x < 5 ? 0x00FF0000u : 0xFF0000FFu; }));
        // Decoded copies that differ from their pictures, so the picture drawn shows which was read.
        const auto red = [](int, int) { return 0xFFFF0000u; };
        const auto halfGreen = [](int x, int) { return x < 5 ? 0x00000000u : 0xFF00FF00u; };
        for (const wchar_t* name : {L"copied", L"copiedmask", L"wrongbits", L"short"})
            ASSERT_TRUE(kit_test::WritePng(folder + name + L".png", 10, 10, red));
        ASSERT_TRUE(kit_test::WriteDecodedCopy(folder + L"copied.argb.bmp", 10, 10, halfGreen));
        // The left half has the mask colour that the layout names for this picture, the right half
        // is blue. White and blue together prove that the copy was read and the mask applied to
        // it; the PNG itself would be red in both halves.
        ASSERT_TRUE(kit_test::WriteDecodedCopy(folder + L"copiedmask.argb.bmp", 10, 10,
                                               [](int x, int) { return x < 5 ? 0xFF00FF00u : 0xFF0000FFu; }));
        // Only the header says 24 bits; the pixels behind it still take four bytes each.
        ASSERT_TRUE(kit_test::WriteDecodedCopy(folder + L"wrongbits.argb.bmp", 10, 10, halfGreen, 24));
        // The header is that of a full copy, but the last byte of the pixels is left off.
        ASSERT_TRUE(kit_test::WriteDecodedCopy(folder + L"short.argb.bmp", 10, 10, halfGreen, 32, 1));
    }

    void SetUp() override {
        CPaintManagerUI::SetResourcePath(folder);
        CPaintManagerUI::ReloadSkin();
        ASSERT_TRUE(host.Open(kPictures, 200, 100)) << host.Error().ToString();
    }

    kit_test::Pixels Paint() { return kit_test::PaintToPixels(host.Manager(), 200, 100); }

    static std::wstring folder;
    kit_test::HostWindow host;
};

std::wstring Painting::folder;

// Pictures and fills that come out at known pixels: each row a behaviour,
// with the pixels that show it.
struct PixelCheck {
    int x;
    int y;
    uint32_t colour;
    // Printed with the position when the check fails.
    const char* what;
};

struct PaintCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores only, as GoogleTest demands.
    const char* name;
    std::vector<PixelCheck> pixels;
};

// Positions are pixels of the whole window, not of the control. For example 60,55 lies in the
// button at 60,50,70,60, whose normal picture is cut from the red band of the strip.
const PaintCase kPaintCases[] = {
    {"MaskColourIsTransparent", {{1, 1, kRed, "outside the mask"}, {5, 5, kWhite, "mask colour"}}},
    {"SourceRectangleCutsThePicture",
     {{20, 0, kGreen, "first pixel of the cut"},
      {29, 9, kGreen, "last pixel of the cut"},
      {60, 55, kRed, "another cut of the same picture"}}},
    {"CornersKeepTheirSizeWhenStretched",
     {{42, 15, kBlack, "left edge, 3 pixels wide"},
      {43, 15, kWhite, "inside the left edge"},
      {66, 26, kWhite, "inside the right edge"},
      {67, 26, kBlack, "right edge"},
      {55, 2, kBlack, "top edge"},
      {55, 3, kWhite, "below the top edge"}}},
    {"PngAlphaShowsWhatIsBehind", {{81, 5, kWhite, "transparent half"}, {88, 5, kBlue, "opaque half"}}},
    // A PNG's decoded copy is drawn instead of the PNG, alpha and mask colour
    // as for the PNG; a copy that is not one the generator writes leaves the
    // PNG drawn.
    {"DecodedCopiesAreDrawnInsteadOfTheirPictures",
     {{121, 55, kWhite, "transparent half of the copy"},
      {128, 55, kGreen, "opaque half of the copy"},
      {141, 55, kWhite, "mask colour of the copy"},
      {148, 55, kBlue, "outside the copy's mask"},
      {161, 55, kRed, "a copy of 24 bits a pixel"},
      {181, 55, kRed, "a copy a byte short"}}},
    {"FillsBordersAndMissingPictures",
     {{5, 55, kWhite, "alpha 0 fills nothing"},
      {25, 55, kGreen, "an opaque fill"},
      {45, 55, kBlue, "the missing picture draws nothing and is no error"},
      {80, 50, kRed, "border"},
      {82, 52, kBlack, "fill inside the border"}}},
};

// Deriving from Painting gives the rows the same setup under a second suite name, which is why the
// pictures have to be shared between suites.
class PaintedPixels : public Painting, public testing::WithParamInterface<PaintCase> {};

TEST_P(PaintedPixels, AreTheColoursOfTheLayout) {
    // One paint serves all checks of the row, and the checks don't stop at the first mismatch, so
    // a failure shows every wrong pixel.
    const auto pixels = Paint();
    for (const PixelCheck& check : GetParam().pixels)
        EXPECT_EQ(pixels.At(check.x, check.y), check.colour)
            << check.what << " at " << check.x << "," << check.y;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PaintedPixels, testing::ValuesIn(kPaintCases),
                         [](const testing::TestParamInfo<PaintCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Painting, JpegPicturesDraw) {
    // The middle of the 16 by 16 picture at 100,50. Each channel may be off by 12, since the
    // encoder loses some precision.
    const uint32_t pixel = Paint().At(108, 58);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0x20, 12);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0x60, 12);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0xE0, 12);
}

TEST_F(Painting, TextColourIgnoresItsAlphaByte) {
    const auto pixels = Paint();
    // Glyph shapes and smoothed edges depend on the font, so the test counts pure red pixels in
    // the label's 100 by 40 area rather than looking at fixed ones. The text colour has alpha 0,
    // and if that byte counted, no red would appear.
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 100; x < 200; ++x) red += pixels.At(x, y) == kRed;
    EXPECT_GT(red, 100);
}

TEST_F(Painting, HoverShowsTheHotPicture) {
    // The pointer lands inside the button, whose hot picture is the blue band of the strip and
    // whose normal one is the red band.
    kit_test::MoveMouse(host.GetHWND(), 65, 55);
    EXPECT_EQ(Paint().At(65, 55), kBlue);
    SendMessageW(host.GetHWND(), WM_MOUSELEAVE, 0, 0);  // the kit drops its hot state
    EXPECT_EQ(Paint().At(65, 55), kRed);
}

TEST_F(Painting, MappedPicturesDrawTheSameAfterLettingGoOfTheirPages) {
    // The first paint loads the pictures, so there are pages to let go of, and gives the reference
    // that later paints must equal in every pixel.
    const kit_test::Pixels before = Paint();
    ASSERT_EQ(before.At(20, 0), kGreen);
    CPaintManagerUI::LetGoOfPicturePages();
    const kit_test::Pixels after = Paint();
    EXPECT_EQ(after.At(20, 0), kGreen);
    EXPECT_EQ(after.At(29, 9), kGreen);
    EXPECT_EQ(after.At(60, 55), kRed);
    EXPECT_EQ(after.rgb, before.rgb);
    // Again, with the pages read back by the paint in between.
    CPaintManagerUI::LetGoOfPicturePages();
    EXPECT_EQ(Paint().rgb, before.rgb);
}

TEST_F(Painting, ReloadSkinReadsChangedPicturesAgain) {
    EXPECT_EQ(Paint().At(1, 1), kRed);
    ASSERT_TRUE(kit_test::WriteBmp(folder + L"masked.bmp", 10, 10, [](int, int) { return 0xFF00FF00u; }));
    EXPECT_EQ(Paint().At(1, 1), kRed);  // cached
    CPaintManagerUI::ReloadSkin();
    EXPECT_EQ(Paint().At(1, 1), kGreen);
    // Writes the original picture back for the tests that share the folder; the reload after it
    // keeps the green one from being drawn again.
    ASSERT_TRUE(kit_test::WriteBmp(folder + L"masked.bmp", 10, 10, [](int x, int y) {
        return (x >= 3 && x < 7 && y >= 3 && y < 7) ? 0xFFFF00FFu : 0xFFFF0000u;
    }));
    CPaintManagerUI::ReloadSkin();
}

TEST_F(Painting, ImagesFollowTheResourcePath) {
    const std::wstring other = kit_test::MakeSkinFolder(L"paint-other");
    // The only picture in this folder, blue all over, where the usual strip shows green at 25,5.
    // No reload follows, so the change of path alone has to switch the pictures.
    ASSERT_TRUE(kit_test::WriteBmp(other + L"strip.bmp", 30, 10, [](int, int) { return 0xFF0000FFu; }));
    CPaintManagerUI::SetResourcePath(other.substr(0, other.size() - 1));  // without the backslash
    EXPECT_EQ(CPaintManagerUI::GetResourcePath(), other);
    EXPECT_EQ(Paint().At(25, 5), kBlue);
    EXPECT_EQ(Paint().At(5, 5), kWhite);  // masked.bmp is not in that folder: nothing drawn
    CPaintManagerUI::SetResourcePath(folder);
}

TEST_F(Painting, PictureFileCutShortDrawsNothing) {
    const std::wstring other = kit_test::MakeSkinFolder(L"paint-cut");
    const std::wstring strip = other + L"strip.bmp";
    ASSERT_TRUE(kit_test::WriteBmp(strip, 30, 10, [](int, int) { return 0xFF0000FFu; }));
    {
        // The headers and half of the rows stay.
        const win::File file(
            CreateFileW(strip.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        // Share mode 0 shuts out other opens, so the handle lives only in this block. Were it
        // still open during the paint, the picture could be missing for that reason and not for
        // its length.
        ASSERT_TRUE(file);
        // A row of 30 pixels takes 90 bytes, padded to 92, and 5 of the 10 rows are kept. The
        // headers still promise all ten.
        SetFilePointer(file.get(), sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 92 * 5, nullptr,
                       FILE_BEGIN);
        ASSERT_TRUE(SetEndOfFile(file.get()));
    }
    CPaintManagerUI::SetResourcePath(other);
    // White is the container behind: the rows that are left are not drawn either.
    EXPECT_EQ(Paint().At(25, 5), kWhite);
    CPaintManagerUI::SetResourcePath(folder);
}

TEST_F(Painting, OnlyTheInvalidatedAreaIsRepainted) {
    // Paints whatever is pending from opening the window, so that the update area read after the
    // mouse move comes from the hover alone.
    UpdateWindow(host.GetHWND());
    RECT dirty{};
    EXPECT_FALSE(GetUpdateRect(host.GetHWND(), &dirty, FALSE));
    kit_test::MoveMouse(host.GetHWND(), 65, 55);
    ASSERT_TRUE(GetUpdateRect(host.GetHWND(), &dirty, FALSE));
    // Exactly the rectangle of the button under the pointer, 60,50,70,60.
    EXPECT_EQ(dirty.left, 60);
    EXPECT_EQ(dirty.top, 50);
    EXPECT_EQ(dirty.right, 70);
    EXPECT_EQ(dirty.bottom, 60);
}

// Two buttons in opposite corners, so a box around both is the full 200 by 100 window.
constexpr wchar_t kFarApart[] =
    LR"(
<Window size="200,100">
  <Container bkcolor="#FFFFFFFF">
    <Button name="first" float="true" pos="0,0,20,20" hotbkcolor="#FF0000FF" />
    <Button name="second" float="true" pos="180,80,200,100" hotbkcolor="#FF0000FF" />
  </Container>
</Window>)";

// A control that counts how often it is painted.
class PaintCounter : public CControlUI {
  public:
    void DoPaint(HDC hdc, const RECT& rcPaint) override {
        RECT visible;
        // Counts a call only if the area to paint overlaps the control; rectangles that merely
        // touch at an edge have an empty intersection and don't count.
        if (IntersectRect(&visible, &rcPaint, &GetPos())) ++paints;
        CControlUI::DoPaint(hdc, rcPaint);
    }
    int paints = 0;
};

TEST(HoverPainting, MovingBetweenFarControlsPaintsNothingBetweenThem) {
    kit_test::HostWindow host;
    ASSERT_TRUE(host.Open(kFarApart, 200, 100)) << host.Error().ToString();
    auto* between = new PaintCounter;
    // Placed in the gap between the buttons, overlapping neither, so only an area larger than the
    // two buttons can reach it.
    between->SetFloat(true);
    between->SetAttribute(L"pos", L"40,20,160,80");
    static_cast<CContainerUI*>(host.Manager().GetRoot())->Add(between);
    // Paints the new control, then the first button's hot state, before the counter is cleared.
    // What is counted afterwards belongs to the move from one button to the other.
    UpdateWindow(host.GetHWND());
    kit_test::MoveMouse(host.GetHWND(), 10, 10);
    UpdateWindow(host.GetHWND());
    between->paints = 0;
    // The update region is the two buttons' rectangles; its bounding box would be the whole window.
    kit_test::MoveMouse(host.GetHWND(), 190, 90);
    // Makes sure that the move left something to paint; otherwise a count of zero would prove
    // nothing.
    ASSERT_TRUE(GetUpdateRect(host.GetHWND(), nullptr, FALSE));
    UpdateWindow(host.GetHWND());
    EXPECT_FALSE(GetUpdateRect(host.GetHWND(), nullptr, FALSE));
    EXPECT_EQ(between->paints, 0);
}

// Rows are 20 high, so 10,10 lies in the first and 10,30 in the second, while 60,10 hits the label
// inside the first.
constexpr wchar_t kRows[] =
    LR"(
<Window size="100,100">
  <List name="rows" bkcolor="#FFFFFFFF" itemhotbkcolor="#FF00FF00" itemselectedbkcolor="#FF0000FF">
    <ListContainerElement height="20">
      <Label name="inner" float="true" pos="50,2,90,18" text="" />
    </ListContainerElement>
    <ListLabelElement text="" height="20" />
  </List>
</Window>)";

TEST(ListPainting, RowsShowHotAndSelectedStates) {
    kit_test::HostWindow host;
    ASSERT_TRUE(host.Open(kRows, 100, 100)) << host.Error().ToString();
    auto paint = [&] { return kit_test::PaintToPixels(host.Manager(), 100, 100); };
    EXPECT_EQ(paint().At(10, 10), kWhite);
    kit_test::MoveMouse(host.GetHWND(), 10, 10);
    EXPECT_EQ(paint().At(10, 10), kGreen);
    kit_test::MoveMouse(host.GetHWND(), 60, 10);  // onto the label inside the row: the row stays hot
    EXPECT_EQ(paint().At(10, 10), kGreen);
    kit_test::MoveMouse(host.GetHWND(), 10, 30);  // the next row
    auto pixels = paint();
    EXPECT_EQ(pixels.At(10, 10), kWhite);
    EXPECT_EQ(pixels.At(10, 30), kGreen);
    // The pointer is on the second row by now, so the first shows its selected colour without the
    // hot one competing.
    host.Find<CListUI>(L"rows")->SelectItem(0);
    EXPECT_EQ(paint().At(10, 10), kBlue);
}

}  // namespace
