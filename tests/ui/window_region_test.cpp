/*
 * Checks that a window region made from a mask bitmap covers exactly the pixels that are not pure
 * white. One small picture, computed by MaskColour, is written in two bitmap formats; the first is
 * compared pixel by pixel with Inside, and the second must give an equal region. A missing file
 * must give an empty result.
 */
#include "ui/shape/window_region.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "notify_test_support.h"
#include "tests/support/temp_folder.h"

namespace corvane {
namespace {

// With 3 bytes a pixel a row has 69 bytes and is padded to 72, so a reader that ignores the
// padding would shift each further row.
constexpr int kWidth = 23;  // rows padded to a multiple of four bytes
constexpr int kHeight = 17;

// A ring with a hole, white around it; one pixel a shade off white is inside.
COLORREF MaskColour(int x, int y) {
    // This pixel lies far outside the ring (9 * 9 + 6 * 6 = 117, above 49), so it is in the region
    // only if white is compared exactly.
    if (x == 20 && y == 2) return RGB(0xFF, 0xFF, 0xFE);
    const int dx = x - 11, dy = y - 8, d = dx * dx + dy * dy;
    // Black from distance 3 to 7 around (11, 8), both included. The centre has d = 0 and stays
    // white, which makes the hole.
    return d <= 49 && d >= 9 ? RGB(0, 0, 0) : RGB(0xFF, 0xFF, 0xFF);
}

bool Inside(int x, int y) {
    return MaskColour(x, y) != RGB(0xFF, 0xFF, 0xFF);
}

// The same picture with 32 bits a pixel, which is not read from the mapped file.
void WriteThirtyTwoBitMask(const std::wstring& path) {
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    // 54 bytes of headers and 23 * 17 * 4 = 1564 bytes of pixels. Rows of 4-byte pixels need no
    // padding.
    file.bfSize = file.bfOffBits + kWidth * kHeight * 4;
    BITMAPINFOHEADER info = {sizeof(info), kWidth, kHeight, 1, 32, BI_RGB, kWidth * kHeight * 4, 0, 0, 0, 0};
    std::vector<uint32_t> pixels;
    // A positive height in the header means that the bottom row is stored first.
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF c = MaskColour(x, y);
            // COLORREF keeps red in the lowest byte, the bitmap keeps blue there, so the two are
            // swapped: 0xFEFFFF becomes 0xFFFFFE.
            pixels.push_back(static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c));
        }
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * 4));
}

TEST(WindowRegion, HoldsExactlyTheNonWhitePixelsOfTheMask) {
    test::TempFolder folder;
    const std::wstring path = folder.Path() + L"mask.bmp";
    test::WriteBitmapFile(path, kWidth, kHeight, MaskColour);
    const win::Region region = CreateRegionFromMask(path);
    ASSERT_TRUE(region);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(PtInRegion(region.get(), x, y) != 0, Inside(x, y)) << x << "," << y;
}

TEST(WindowRegion, AMaskTheSystemMustDecodeGivesTheSameRegion) {
    test::TempFolder folder;
    const std::wstring usual = folder.Path() + L"24-bit.bmp";
    const std::wstring other = folder.Path() + L"32-bit.bmp";
    test::WriteBitmapFile(usual, kWidth, kHeight, MaskColour);
    WriteThirtyTwoBitMask(other);
    const win::Region mapped = CreateRegionFromMask(usual);
    const win::Region decoded = CreateRegionFromMask(other);
    ASSERT_TRUE(mapped);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(EqualRgn(mapped.get(), decoded.get()));
}

TEST(WindowRegion, AMissingMaskGivesNoRegion) {
    test::TempFolder folder;
    EXPECT_FALSE(CreateRegionFromMask(folder.Path() + L"missing.bmp"));
}

}  // namespace
}  // namespace corvane
