#pragma once
// Pictures written for tests into a fresh skin folder: 24-bit BMP files and
// 32-bit PNG files with alpha, from a function of the pixel position.
#include <cstdint>
#include <functional>
#include <string>

namespace kit_test {

using PixelFunction = std::function<uint32_t(int x, int y)>;  // 0xAARRGGBB

// A new empty folder under the temporary folder, with a trailing backslash.
std::wstring MakeSkinFolder(const wchar_t* name);
bool WriteBmp(const std::wstring& path, int width, int height, const PixelFunction& pixel);
bool WritePng(const std::wstring& path, int width, int height, const PixelFunction& pixel);
bool WriteJpeg(const std::wstring& path, int width, int height, const PixelFunction& pixel);
// The decoded copy the skin generator writes beside a PNG or JPEG picture:
// top-down 32-bit BMP, straight alpha; bits 24 (the bit count) or a short file on request.
bool WriteDecodedCopy(const std::wstring& path, int width, int height, const PixelFunction& pixel,
                      uint16_t bitCount = 32, size_t cutBytes = 0);

}  // namespace kit_test
