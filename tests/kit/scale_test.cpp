// A window at another density: the layout keeps its pixels, the window, its
// paint and its mouse input are scaled, and pictures come from their copy for
// the scale (or the next larger one), stretched only when the skin has none.
#include <gtest/gtest.h>

#include "corvane_kit/dpi.h"
#include "kit_driver.h"
#include "skin_files.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

constexpr wchar_t kLayout[] =
    LR"(
<Window size="100,50">
  <Container bkcolor="#FFFFFFFF">
    <Control float="true" pos="0,0,10,10" bkimage="everywhere.bmp" />
    <Control float="true" pos="10,0,20,10" bkimage="file='twoonly.bmp' source='10,0,20,10'" />
    <Control float="true" pos="20,0,40,20" bkimage="file='plain.bmp' corner='2,2,2,2'" />
    <Button name="button" float="true" pos="60,20,80,40" />
  </Container>
</Window>)";

// Pictures whose colour tells the scale they were read at: red at 1x, green at 1.5x, blue at 2x.
class Scaling : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = kit_test::MakeSkinFolder(L"scale");
        CreateDirectoryW((folder + L"150").c_str(), nullptr);
        CreateDirectoryW((folder + L"200").c_str(), nullptr);
        auto solid = [](uint32_t rgb) { return [rgb](int, int) { return 0xFF000000u | rgb; }; };
        ASSERT_TRUE(kit_test::WriteBmp(folder + L"everywhere.bmp", 10, 10, solid(kRed)));
        ASSERT_TRUE(kit_test::WriteBmp(folder + L"150\\everywhere.bmp", 15, 15, solid(kGreen)));
        ASSERT_TRUE(kit_test::WriteBmp(folder + L"200\\everywhere.bmp", 20, 20, solid(kBlue)));
        // At 2x: left half blue, right half red; the source rectangle is the right half.
        ASSERT_TRUE(kit_test::WriteBmp(folder + L"twoonly.bmp", 20, 10, solid(kRed)));
        ASSERT_TRUE(kit_test::WriteBmp(folder + L"200\\twoonly.bmp", 40, 20,
                                       [](int x, int) { return 0xFF000000u | (x < 20 ? kRed : kBlue); }));
        // Only at 1x: a 2-pixel black frame around white.
        ASSERT_TRUE(kit_test::WriteBmp(folder + L"plain.bmp", 10, 10, [](int x, int y) {
            return (x < 2 || y < 2 || x >= 8 || y >= 8) ? 0xFF000000u : 0xFFFFFFFFu;
        }));
    }

    void SetUp() override {
        CPaintManagerUI::SetResourcePath(folder);
        CPaintManagerUI::ReloadSkin();
        ASSERT_TRUE(host.Open(kLayout, 100, 50)) << host.Error().ToString();
    }

    kit_test::Pixels PaintAt(int dpi) {
        host.Manager().SetDpi(dpi);
        return kit_test::PaintToPixels(host.Manager(), kit::ToPhysical(100, dpi), kit::ToPhysical(50, dpi));
    }

    static std::wstring folder;
    kit_test::HostWindow host;
};

std::wstring Scaling::folder;

TEST_F(Scaling, TheWindowKeepsItsLayoutSizeInPhysicalPixels) {
    struct Case {
        int dpi;
        SIZE client;
    };
    for (const Case& c :
         {Case{96, {100, 50}}, Case{120, {125, 63}}, Case{144, {150, 75}}, Case{192, {200, 100}}}) {
        host.Manager().SetDpi(c.dpi);
        RECT client{};
        GetClientRect(host.GetHWND(), &client);
        EXPECT_EQ(client.right, c.client.cx) << c.dpi;
        EXPECT_EQ(client.bottom, c.client.cy) << c.dpi;
        host.Manager().UpdateLayout();
        const RECT pos = host.Find(L"button")->GetPos();
        EXPECT_EQ(pos.left, 60) << "layout positions stay in layout pixels at " << c.dpi;
        EXPECT_EQ(pos.bottom, 40) << c.dpi;
    }
}

TEST_F(Scaling, PicturesComeFromTheCopyForTheScaleOrTheNextLarger) {
    struct Case {
        int dpi;
        uint32_t everywhere;  // what the picture with every scale shows
    };
    for (const Case& c : {Case{96, kRed}, Case{120, kGreen}, Case{144, kGreen}, Case{168, kBlue},
                          Case{192, kBlue}, Case{288, kBlue}}) {
        const kit_test::Pixels pixels = PaintAt(c.dpi);
        const int inside = kit::ToPhysical(10, c.dpi) - 1;
        EXPECT_EQ(pixels.At(0, 0), c.everywhere) << c.dpi;
        EXPECT_EQ(pixels.At(inside, inside), c.everywhere) << c.dpi;
        EXPECT_EQ(pixels.At(inside + 1, 0), c.dpi == 96 ? kRed : kBlue)
            << "the 2x copy, cut at 2x, " << c.dpi;
    }
}

TEST_F(Scaling, APictureWithoutCopiesIsStretchedWithItsCornersScaled) {
    const kit_test::Pixels pixels = PaintAt(192);
    // The 2-pixel frame of the 1x picture is 4 pixels wide at 2x, around the stretched middle.
    EXPECT_EQ(pixels.At(40 + 3, 20), 0x000000u);
    EXPECT_EQ(pixels.At(40 + 4, 20), 0xFFFFFFu);
    EXPECT_EQ(pixels.At(79 - 3, 20), 0x000000u);
    EXPECT_EQ(pixels.At(79 - 4, 20), 0xFFFFFFu);
}

TEST_F(Scaling, ClicksAtScaledPositionsHitTheControlsTheLayoutPutsThere) {
    std::vector<std::wstring> clicks;
    host.SetHandler([&](TNotifyUI& msg) {
        if (msg.sType == L"click") clicks.push_back(msg.pSender->GetName());
    });
    for (int dpi : {144, 192}) {
        host.Manager().SetDpi(dpi);
        host.Manager().UpdateLayout();
        clicks.clear();
        // Just inside the button's scaled corners, then just outside them.
        kit_test::Click(host.GetHWND(), kit::ToPhysical(60, dpi), kit::ToPhysical(20, dpi));
        kit_test::Click(host.GetHWND(), kit::ToPhysical(80, dpi) - 1, kit::ToPhysical(40, dpi) - 1);
        kit_test::Click(host.GetHWND(), kit::ToPhysical(60, dpi) - 1, kit::ToPhysical(30, dpi));
        kit_test::Click(host.GetHWND(), kit::ToPhysical(80, dpi), kit::ToPhysical(30, dpi));
        kit_test::Pump();
        EXPECT_EQ(clicks, (std::vector<std::wstring>{L"button", L"button"})) << dpi;
    }
}

TEST(DpiConversions, RoundTripsLandOnTheSamePixels) {
    for (int dpi : {96, 120, 144, 168, 192}) {
        for (int layout = -5; layout < 1100; ++layout) {
            const int physical = kit::ToPhysical(layout, dpi);
            ASSERT_EQ(kit::ToLayout(physical, dpi), layout) << dpi << " " << layout;
        }
    }
    const RECT covering = kit::CoveringLayout(RECT{3, 3, 4, 4}, 192);
    EXPECT_EQ(covering.left, 1);
    EXPECT_EQ(covering.right, 2);
}

}  // namespace
