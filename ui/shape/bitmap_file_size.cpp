/*
 * Finds a bitmap's size from its first 54 bytes. BitmapFileSize opens the file, reads both
 * headers, rejects unusable values and then compares the file's length with the pixel data the
 * headers promise.
 */
#include "ui/shape/bitmap_file_size.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "win/scoped_win.h"

namespace corvane {
namespace {

constexpr WORD kBitmapFileType = 0x4D42;  // "BM"

struct BitmapHeaders {
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
};

// The file header is packed to 14 bytes: the info header follows it unaligned.
bool ReadHeaders(HANDLE file, BitmapHeaders& headers) {
    uint8_t bytes[sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)];
    DWORD read = 0;
    // Near the end of a file ReadFile succeeds with fewer bytes, so the count is checked too.
    if (!ReadFile(file, bytes, sizeof(bytes), &read, nullptr) || read != sizeof(bytes)) return false;
    std::memcpy(&headers.file, bytes, sizeof(headers.file));
    std::memcpy(&headers.info, bytes + sizeof(headers.file), sizeof(headers.info));
    return true;
}

// A file cut short loads as nothing; only uncompressed pixels have a size
// known from the headers.
bool HoldsItsPixels(const BitmapHeaders& headers, uint64_t fileSize) {
    const BITMAPINFOHEADER& info = headers.info;
    if (info.biCompression != BI_RGB && info.biCompression != BI_BITFIELDS) return true;
    // Rows are padded to four bytes: width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16 bytes. The
    // caller has already made sure that the width is positive.
    const uint64_t stride = (static_cast<uint64_t>(info.biWidth) * info.biBitCount + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(std::llabs(info.biHeight));
    // The first comparison keeps the unsigned subtraction from wrapping.
    return headers.file.bfOffBits <= fileSize && fileSize - headers.file.bfOffBits >= stride * rows;
}

}  // namespace

std::optional<SIZE> BitmapFileSize(const std::wstring& path) {
    // Without FILE_SHARE_WRITE the open fails while another handle has write access, and the
    // result is then empty.
    const win::Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    BitmapHeaders headers{};
    LARGE_INTEGER fileSize{};
    if (!ReadHeaders(file.get(), headers) || !GetFileSizeEx(file.get(), &fileSize)) return std::nullopt;
    const BITMAPINFOHEADER& info = headers.info;
    // A top-down picture has a negative height.
    if (headers.file.bfType != kBitmapFileType || info.biSize < sizeof(BITMAPINFOHEADER) ||
        info.biWidth <= 0 || info.biHeight == 0 || info.biHeight == INT32_MIN || info.biBitCount == 0)
        return std::nullopt;
    if (!HoldsItsPixels(headers, static_cast<uint64_t>(fileSize.QuadPart))) return std::nullopt;
    // INT32_MIN was refused above because its positive counterpart does not fit in a LONG.
    return SIZE{info.biWidth, static_cast<LONG>(std::labs(info.biHeight))};
}

}  // namespace corvane
