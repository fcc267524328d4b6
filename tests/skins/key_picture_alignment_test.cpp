// The key page painted by the window kit with the drawn skins: every key button shows exactly
// its key of the full-window picture it is cut from, for the US, German and Japanese keyboards,
// and the window background shows through everywhere else unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane_kit/kit.h"
#include "kit_driver.h"
#include "key_buttons.h"
#include "layout_text.h"
#include "model/keyboard_layout.h"
#include "page_containers.h"
#include "win/scoped_win.h"

namespace {

constexpr int kWidth = 1025;
constexpr int kHeight = 701;

// A 24-bit BMP of the skin folder as 0x00RRGGBB pixels, top row first; empty when missing.
std::vector<uint32_t> LoadPicture(const std::wstring& path) {
    const win::Bitmap bitmap(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    if (!bitmap) return {};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    const win::WindowDc screen(nullptr);
    const int rows = GetDIBits(screen.get(), bitmap.get(), 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
    if (rows != kHeight) return {};
    for (uint32_t& value : pixels) value &= 0x00FFFFFF;
    return pixels;
}

std::wstring SkinFolder(uint8_t language) {
    const std::wstring dist = CORVANE_DIST_DIR;
    return language == 0 ? dist + L"/TalvernSkin" : dist + L"/TalvernSkin" + std::to_wstring(language);
}

class KeyPictures : public testing::TestWithParam<uint8_t> {
  protected:
    void SetUp() override {
        CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
        CPaintManagerUI::SetResourcePath(SkinFolder(GetParam()));
        CPaintManagerUI::ReloadSkin();
        ASSERT_TRUE(host.Open(skins_test::LayoutText(162), kWidth, kHeight, &pages)) << "main layout";
    }
    kit_test::Pixels PaintWithKeysFrom(const wchar_t* picture) {
        skins_test::PlaceKeyButtons(host.Manager(), GetParam(), [picture](int) { return picture; });
        host.Manager().UpdateLayout();
        kit_test::Pump();
        return kit_test::PaintToPixels(host.Manager(), kWidth, kHeight);
    }
    // Number of pixels inside visible key rectangles that differ from the picture.
    int KeyPixelsDiffering(const kit_test::Pixels& painted, const std::vector<uint32_t>& picture) {
        const auto group = corvane::LayoutGroupOfLanguage(GetParam());
        int differing = 0;
        for (int slot = 0; slot < corvane::kSlotCount; ++slot) {
            if (!corvane::KeyButtonShown(group, slot)) continue;
            const corvane::KeyRect r = corvane::LayoutRectangle(group, slot);
            for (int y = r.top + 104; y < r.bottom + 104; ++y)
                for (int x = r.left + 18; x < r.right + 18; ++x)
                    if (painted.At(x, y) != picture[static_cast<size_t>(y) * kWidth + x]) ++differing;
        }
        return differing;
    }

    skins_test::PageContainers pages;
    kit_test::HostWindow host;
};

TEST_P(KeyPictures, EveryKeyShowsItsOwnRectangleOfTheClickedPicture) {
    const std::vector<uint32_t> clicked = LoadPicture(SkinFolder(GetParam()) + L"/KMBoxClick.bmp");
    ASSERT_EQ(clicked.size(), static_cast<size_t>(kWidth) * kHeight);
    EXPECT_EQ(KeyPixelsDiffering(PaintWithKeysFrom(L"KMBoxClick.bmp"), clicked), 0);
}

TEST_P(KeyPictures, NormalKeysBlendIntoTheWindowBackground) {
    const std::vector<uint32_t> background = LoadPicture(SkinFolder(GetParam()) + L"/KMBox.bmp");
    ASSERT_EQ(background.size(), static_cast<size_t>(kWidth) * kHeight);
    const kit_test::Pixels painted = PaintWithKeysFrom(L"KMBox.bmp");
    EXPECT_EQ(KeyPixelsDiffering(painted, background), 0);
    // Between keys and around the keyboard the background itself shows.
    for (POINT at : {POINT{45, 200}, POINT{300, 140}, POINT{640, 330}})
        EXPECT_EQ(painted.At(at.x, at.y), background[static_cast<size_t>(at.y) * kWidth + at.x]);
}

TEST_P(KeyPictures, KeysAreDrawnExactlyWhereTheKeyTableHasThem) {
    // The key states differ only inside the keys of the language's keyboard: inside every key
    // rectangle of the model the clicked picture differs from the normal one, and on the
    // keyboard plate outside them both pictures are the same.
    const std::vector<uint32_t> normal = LoadPicture(SkinFolder(GetParam()) + L"/KMBox.bmp");
    const std::vector<uint32_t> clicked = LoadPicture(SkinFolder(GetParam()) + L"/KMBoxClick.bmp");
    ASSERT_EQ(normal.size(), clicked.size());
    ASSERT_FALSE(normal.empty());
    const auto group = corvane::LayoutGroupOfLanguage(GetParam());
    std::vector<bool> insideKey(normal.size(), false);
    for (int slot = 0; slot < corvane::kSlotCount; ++slot) {
        if (!corvane::KeyButtonShown(group, slot)) continue;
        const corvane::KeyRect r = corvane::LayoutRectangle(group, slot);
        int differing = 0;
        for (int y = r.top + 104; y < r.bottom + 104; ++y)
            for (int x = r.left + 18; x < r.right + 18; ++x) {
                const size_t at = static_cast<size_t>(y) * kWidth + x;
                insideKey[at] = true;
                if (normal[at] != clicked[at]) ++differing;
            }
        EXPECT_GT(differing, (r.right - r.left) * (r.bottom - r.top) / 2) << "slot " << slot;
    }
    int strayPixels = 0;
    for (int y = 136; y < 334; ++y)
        for (int x = 40; x < 646; ++x) {
            const size_t at = static_cast<size_t>(y) * kWidth + x;
            if (!insideKey[at] && normal[at] != clicked[at]) ++strayPixels;
        }
    EXPECT_EQ(strayPixels, 0);
}

INSTANTIATE_TEST_SUITE_P(UsGermanJapanese, KeyPictures, testing::Values(uint8_t{0}, uint8_t{3}, uint8_t{4}));

}  // namespace
