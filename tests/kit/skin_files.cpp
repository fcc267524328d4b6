/*
 * Writes the picture files that the kit's tests draw, taking each pixel from a function that
 * returns 0xAARRGGBB. Bitmaps are put together here, headers first and then the rows, while PNG
 * and JPEG share one helper that fills a 32-bit buffer and hands it to a GDI+ encoder. The writers
 * return false when a step they check fails, so tests can assert on them. They don't create
 * folders: MakeSkinFolder comes first, and its result ends in a backslash so that file names can
 * be appended directly.
 */
#include <algorithm>
#include <cstring>
#include "skin_files.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <vector>

#include "win/scoped_win.h"

namespace kit_test {

// The process id in the name keeps test runs at the same time apart. Within one process the same
// name gives the same folder.
std::wstring MakeSkinFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder =
        std::wstring(temp) + L"corvane-kit-" + name + L"-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\";
}

// Builds the file in memory, always with four bytes a pixel. The bit count goes into the header
// only, and the cut is made after the header sizes are set, so both can produce a file that
// contradicts its header. A 10 by 10 copy has 54 + 400 = 454 bytes, or 453 with one cut.
bool WriteDecodedCopy(const std::wstring& path, int width, int height, const PixelFunction& pixel,
                      uint16_t bitCount, size_t cutBytes) {
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    // A negative height marks the rows as stored top down, which matches the order in which they
    // are appended.
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = bitCount;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(width * 4 * height);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<uint8_t> bytes(sizeof(file) + sizeof(info));
    std::memcpy(bytes.data(), &file, sizeof(file));
    std::memcpy(bytes.data() + sizeof(file), &info, sizeof(info));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = pixel(x, y);
            // Lowest byte first gives blue, green, red, alpha, the order of a 32-bit bitmap.
            for (int shift : {0, 8, 16, 24}) bytes.push_back(static_cast<uint8_t>(argb >> shift));
        }
    }
    // The minimum keeps the subtraction from wrapping when the cut is longer than the file; the
    // file is then empty.
    bytes.resize(bytes.size() - std::min(cutBytes, bytes.size()));
    win::File out(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return false;
    DWORD written = 0;
    const bool ok = WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    // Closed explicitly, also after a failed write, so that an error on closing reaches the
    // result.
    const bool closed = out.Close();
    return ok && closed;
}

bool WriteBmp(const std::wstring& path, int width, int height, const PixelFunction& pixel) {
    // Rows of a bitmap are padded to a multiple of four bytes: 10 pixels take 30 bytes and a
    // stride of 32.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(stride * height);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<uint8_t> rows(info.biSizeImage);
    for (int y = 0; y < height; ++y) {
        // With a positive height the bottom row is stored first, so y 0 goes to the end of the
        // buffer. The alpha byte is dropped.
        uint8_t* row = rows.data() + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = pixel(x, y);
            row[x * 3 + 0] = static_cast<uint8_t>(argb);
            row[x * 3 + 1] = static_cast<uint8_t>(argb >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(argb >> 16);
        }
    }
    win::File out(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return false;
    DWORD written = 0;
    const bool ok = WriteFile(out.get(), &file, sizeof(file), &written, nullptr) &&
                    WriteFile(out.get(), &info, sizeof(info), &written, nullptr) &&
                    WriteFile(out.get(), rows.data(), static_cast<DWORD>(rows.size()), &written, nullptr);
    const bool closed = out.Close();
    return ok && closed;
}

namespace {

// Saves the pixels through the GDI+ encoder with this class id.
bool WriteEncoded(const std::wstring& path, int width, int height, const PixelFunction& pixel,
                  const CLSID& encoder) {
    // Starts GDI+ once, on the first call, and leaves it running for later ones.
    static ULONG_PTR token = [] {
        ULONG_PTR t = 0;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&t, &input, nullptr);
        return t;
    }();
    (void)token;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = pixel(x, y);
    Gdiplus::GpBitmap* bitmap = nullptr;
    // The bitmap works on this buffer without copying it, so the vector has to outlive it; it is
    // disposed of below before the function returns.
    if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                                       reinterpret_cast<BYTE*>(pixels.data()),
                                                       &bitmap) != Gdiplus::Ok)
        return false;
    const bool ok =
        Gdiplus::DllExports::GdipSaveImageToFile(bitmap, path.c_str(), &encoder, nullptr) == Gdiplus::Ok;
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return ok;
}

}  // namespace

bool WritePng(const std::wstring& path, int width, int height, const PixelFunction& pixel) {
    const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    return WriteEncoded(path, width, height, pixel, png);
}

// JPEG stores no alpha and is lossy, so pixels read back are only near those given.
bool WriteJpeg(const std::wstring& path, int width, int height, const PixelFunction& pixel) {
    const CLSID jpeg = {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    return WriteEncoded(path, width, height, pixel, jpeg);
}

}  // namespace kit_test
