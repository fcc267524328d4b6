/*
 * Checks that a picture's size is read from the headers of a BMP file, and that a damaged file
 * yields no size. The tests write a sound bitmap into a temporary folder, load its bytes, change a
 * field or the length, and write the result back before asking BitmapFileSize. The helpers below
 * therefore work on raw bytes and not on pictures.
 */
#include "ui/shape/bitmap_file_size.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "notify_test_support.h"
#include "tests/support/temp_folder.h"

namespace corvane {
namespace {

constexpr int kWidth = 37;  // rows padded to a multiple of four bytes
constexpr int kHeight = 21;

std::vector<char> ReadAll(const std::wstring& path) {
    // Binary mode matters on Windows, where text mode would turn CR LF pairs into single
    // characters and stop at a Ctrl+Z byte.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::wstring& path, const std::vector<char>& bytes) {
    // Opening for output empties the file first, so a shortened copy leaves no tail of the longer
    // one behind it.
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <typename Field>
void Put(std::vector<char>& bytes, size_t offset, Field value) {
    // The info header follows a 14-byte file header, so its fields need not be aligned, and
    // copying bytes avoids a misaligned write. The template argument sets how many bytes are
    // replaced, and the caller must keep offset plus size within the vector.
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
}

// The info header starts here, at byte 14, which puts its biHeight field at byte 22.
constexpr size_t kInfo = sizeof(BITMAPFILEHEADER);

TEST(BitmapFileSize, ReadsTheSizeFromTheHeadersOfASoundFile) {
    test::TempFolder folder;
    const std::wstring path = folder.Path() + L"mask.bmp";
    test::WriteBitmapFile(path, kWidth, kHeight, [](int, int) { return RGB(0, 0, 0); });
    const std::optional<SIZE> size = BitmapFileSize(path);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->cx, kWidth);
    EXPECT_EQ(size->cy, kHeight);
}

TEST(BitmapFileSize, ATopDownPictureHasItsHeightWithoutTheSign) {
    test::TempFolder folder;
    const std::wstring path = folder.Path() + L"mask.bmp";
    test::WriteBitmapFile(path, kWidth, kHeight, [](int, int) { return RGB(0, 0, 0); });
    std::vector<char> bytes = ReadAll(path);
    // In a BMP a negative height means the rows are stored from the top down. It says nothing
    // about the size, so 21 is expected and not -21.
    Put<LONG>(bytes, kInfo + offsetof(BITMAPINFOHEADER, biHeight), -kHeight);
    WriteAll(path, bytes);
    const std::optional<SIZE> size = BitmapFileSize(path);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->cy, kHeight);
}

// Each case breaks one thing of a sound file.
TEST(BitmapFileSize, FilesThatDoNotHoldAPictureHaveNoSize) {
    struct Case {
        const char* what;
        // Changes the bytes in memory before they are written. Cutting to kInfo + 10 leaves 24
        // bytes, which ends inside the info header, while dropping only the last byte leaves both
        // headers whole and the pixels one byte short.
        std::function<void(std::vector<char>&)> breakIt;
    } cases[] = {
        {"not a BMP", [](std::vector<char>& b) { b[0] = 'X'; }},
        {"cut in the headers", [](std::vector<char>& b) { b.resize(kInfo + 10); }},
        {"cut in the pixels", [](std::vector<char>& b) { b.pop_back(); }},
        {"no width",
         [](std::vector<char>& b) { Put<LONG>(b, kInfo + offsetof(BITMAPINFOHEADER, biWidth), 0); }},
        {"negative width",
         [](std::vector<char>& b) { Put<LONG>(b, kInfo + offsetof(BITMAPINFOHEADER, biWidth), -5); }},
        {"no height",
         [](std::vector<char>& b) { Put<LONG>(b, kInfo + offsetof(BITMAPINFOHEADER, biHeight), 0); }},
        {"a core header",
         [](std::vector<char>& b) { Put<DWORD>(b, kInfo + offsetof(BITMAPINFOHEADER, biSize), 12); }},
        {"pixels past the end",
         [](std::vector<char>& b) { Put<DWORD>(b, offsetof(BITMAPFILEHEADER, bfOffBits), 0x7FFFFFFF); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
    };
    test::TempFolder folder;
    const std::wstring path = folder.Path() + L"mask.bmp";
    test::WriteBitmapFile(path, kWidth, kHeight, [](int, int) { return RGB(0, 0, 0); });
    const std::vector<char> sound = ReadAll(path);
    for (const Case& c : cases) {
        // Every case starts from a fresh copy, so a refusal can only come from its own change and
        // not from an earlier one.
        std::vector<char> bytes = sound;
        c.breakIt(bytes);
        WriteAll(path, bytes);
        EXPECT_FALSE(BitmapFileSize(path).has_value()) << c.what;
    }
    // A file that cannot be opened gives the same empty result as a damaged one.
    EXPECT_FALSE(BitmapFileSize(folder.Path() + L"missing.bmp").has_value());
}

}  // namespace
}  // namespace corvane
