// The size of a bitmap file's picture read from its headers alone, so a
// caller that needs only the size (the main window before it is made) reads
// a few bytes instead of loading a whole-window picture.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace corvane {

// Width and height of the BMP file; nothing when the file is missing, is not
// a BMP with an info header, has no pixels, or is shorter than its
// uncompressed pixels.
std::optional<SIZE> BitmapFileSize(const std::wstring& path);

}  // namespace corvane
