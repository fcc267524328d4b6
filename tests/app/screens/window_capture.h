// Pictures of this process's windows as they draw themselves (PrintWindow):
// popups over another window of the program show black in the X server's
// picture under Wine, their own drawing does not. Parts of a window outside
// its shape (its window region) come out transparent.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace corvane::screens {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row
};

// One window.
Picture CaptureWindow(HWND window);

// Several windows as they stand on the screen, later ones over earlier ones,
// in the smallest rectangle that holds them all.
Picture CaptureWindows(std::initializer_list<HWND> windows);

// Writes the picture as a PNG file and names it on the standard output.
bool WritePicture(const Picture& picture, const std::wstring& path);

}  // namespace corvane::screens
