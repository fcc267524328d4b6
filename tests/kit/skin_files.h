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

}  // namespace kit_test
