#pragma once
// Drawing of fills, frames, pictures and text into a device context, and the
// process-wide picture cache of the skin folder.
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "corvane_kit/values.h"
#include "corvane_kit/mapped_bitmap.h"
#include "win/scoped_win.h"

namespace kit {

// A picture as 32-bit premultiplied pixels in a DIB section, ready for AlphaBlend.
// An opaque BMP drawn without a mask is mapped from its file instead: plain
// copies come from the file, and its pixels are decoded only for a draw that
// stretches or fades it.
struct LoadedImage {
    mutable win::Bitmap bitmap;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::unique_ptr<MappedBitmap> mapped;
    std::wstring path;
};

// Pictures by folder, file and mask. A missing or unreadable file is remembered
// as missing, so it is looked for once per skin folder.
class ImageCache {
  public:
    static ImageCache& Instance();

    // The picture at a scale in percent: 100 from the folder itself, 150 and 200
    // from its subfolders of those names (drawn for 1.5 and 2 times the density),
    // where a BMP may be kept as a PNG of the same name.
    const LoadedImage* Find(const std::wstring& file, const std::optional<uint32_t>& mask, int percent = 100);
    // Forgets every picture; bindings of controls notice it through the generation.
    void Clear();
    // Every mapped picture lets go of the pages it read (see MappedBitmap).
    void LetGoOfMappedPages();
    void SetFolder(const std::wstring& folder);
    const std::wstring& Folder() const { return folder_; }
    unsigned Generation() const { return generation_; }

  private:
    ImageCache() = default;
    std::wstring folder_;
    unsigned generation_ = 1;
    std::map<std::wstring, std::unique_ptr<LoadedImage>> images_;
};

// Reads BMP, PNG or JPEG through GDI+; null when the file cannot be read.
std::unique_ptr<LoadedImage> LoadImageFile(const std::wstring& path, const std::optional<uint32_t>& mask);
// The pixels of a PNG or JPEG picture from the decoded copy stored beside it
// (`NAME.argb.bmp`: top-down 32-bit BMP, straight alpha), the same pixels
// LoadImageFile gives, without starting a decoder; null without such a copy.
std::unique_ptr<LoadedImage> LoadDecodedCopy(const std::wstring& path, const std::optional<uint32_t>& mask);

COLORREF ToColorRef(uint32_t argb);
// Fills with an ARGB colour: alpha 0 draws nothing, 255 fills, others blend.
void FillColor(HDC hdc, const RECT& rc, uint32_t argb);
void FillGradient(HDC hdc, const RECT& rc, uint32_t top, uint32_t bottom);
void DrawFrame(HDC hdc, const RECT& rc, int size, uint32_t argb);
// The scales pictures come at, in percent, smallest first.
inline constexpr int kPictureScales[] = {100, 150, 200};

// The densities of a draw: of the target (dest and clip are in its pixels) and of
// the picture (its source rectangle and corners are layout pixels scaled by it).
struct PictureScale {
    int destDpi = 96;
    int imageDpi = 96;
};

// Draws the picture over `dest`, cut by the image description's source rectangle and nine-slice corners,
// limited to `clip`.
void DrawPicture(HDC hdc, const LoadedImage& image, const RECT& dest, const RECT& clip, const ImageRef& ref,
                 PictureScale scale = {});

}  // namespace kit
