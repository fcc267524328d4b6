#pragma once
// An uncompressed 24-bit BMP file mapped from disk. Its rows are copied to
// the screen straight from the file, so a whole-window skin picture of which
// a page shows only parts takes none of the process's own memory and needs
// no decoding before the first paint; a window's mask is read the same way.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "win/scoped_win.h"

namespace kit {

class MappedBitmap {
  public:
    // Null when the file is missing or not a bottom-up 24-bit BMP without compression.
    static std::unique_ptr<MappedBitmap> Open(const std::wstring& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Copies the picture's rectangle `from` into `to` of the same size, limited to `clip`.
    void Copy(HDC hdc, const RECT& to, const RECT& from, const RECT& clip) const;
    // Row y counted from the top: Width() pixels of blue, green and red bytes.
    const uint8_t* Row(int y) const { return bits_ + static_cast<size_t>(height_ - 1 - y) * stride_; }
    // The pages read so far stay with the process as long as its view maps
    // them (a whole-window picture is 2 MB): a fresh view of the same file
    // holds none until a copy reads them again. The old view stays when no
    // new one can be made. Rows given out before are no longer valid.
    void LetGoOfPages();

  private:
    win::Handle mapping_;
    win::MappedView view_;
    size_t bitsOffset_ = 0;
    const uint8_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    size_t stride_ = 0;
};

}  // namespace kit
