/*
 * Loads pictures into 32-bit premultiplied DIB sections or file mappings, caches them, and draws
 * them along with colour fills, gradients and frames through GDI. ImageCache::Find reads a picture
 * on its first request and stores the result under path and mask; DrawPicture takes that picture
 * and either copies straight from the mapping or selects its DIB into one shared memory DC for
 * blitting. That DC, the one-pixel fill bitmap and the cache are shared without a lock, so calls
 * must not overlap between threads. Pointers from Find last until Clear.
 */
#include "render.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "corvane_kit/dpi.h"
#include "win/scoped_win.h"
#include "win/start_marks.h"

namespace kit {

namespace gp = Gdiplus::DllExports;

namespace {

// GDI+ is started once for the process and stays up until it ends.
bool StartGdiPlus() {
    // A failed start is remembered as well, and LoadImageFile then returns null each time without
    // trying again.
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

// The memory DC that pictures are selected into while they are drawn; made once.
HDC PictureDC() {
    // FillColor and DrawPicture share this DC, and it holds one bitmap at a time, so neither may
    // start while the other still has its bitmap selected.
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// Copies locked ARGB pixels into a premultiplied DIB, making mask-coloured pixels transparent.
std::unique_ptr<LoadedImage> MakeDib(const Gdiplus::BitmapData& data, const std::optional<uint32_t>& mask) {
    auto image = std::make_unique<LoadedImage>();
    image->width = static_cast<int>(data.Width);
    image->height = static_cast<int>(data.Height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image->width;
    // A negative height makes the DIB top-down, so output row y starts at y * width, in the same
    // order as the source rows are read.
    info.bmiHeader.biHeight = -image->height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    image->bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!image->bitmap || !bits) return nullptr;
    auto* out = static_cast<uint32_t*>(bits);
    // The mask's top byte is ignored: pixels are matched on colour alone, whatever their alpha.
    const uint32_t maskRgb = mask ? (*mask & 0x00FFFFFFu) : 0;
    for (int y = 0; y < image->height; ++y) {
        // Stride counts bytes and can be negative for bottom-up data, so the row offset is
        // computed as a signed value.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data.Scan0) +
                                                            static_cast<ptrdiff_t>(y) * data.Stride);
        for (int x = 0; x < image->width; ++x) {
            uint32_t argb = row[x];
            // Compared before premultiplying, while the colour is still the one in the file. A
            // match clears alpha too, which also sets hasAlpha below.
            if (mask && (argb & 0x00FFFFFFu) == maskRgb) argb = 0;
            const uint32_t a = argb >> 24;
            // A single pixel that isn't opaque is enough to make BlitPart use AlphaBlend instead
            // of a plain copy.
            if (a != 255) image->hasAlpha = true;
            // AlphaBlend expects colours already multiplied by their alpha. For 0x80FF4000, a is
            // 128, r becomes 255 * 128 / 255 = 128 and g becomes 64 * 128 / 255 = 32, so
            // 0x80802000 is stored.
            const uint32_t r = ((argb >> 16) & 0xFF) * a / 255;
            const uint32_t g = ((argb >> 8) & 0xFF) * a / 255;
            const uint32_t b = (argb & 0xFF) * a / 255;
            out[static_cast<size_t>(y) * image->width + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    GdiFlush();
    return image;
}

bool IsAbsolutePath(const std::wstring& file) {
    return (file.size() > 1 && file[1] == L':') || (!file.empty() && (file[0] == L'\\' || file[0] == L'/'));
}

std::wstring CacheKey(const std::wstring& path, const std::optional<uint32_t>& mask) {
    wchar_t suffix[16];
    // The last digit tells no mask from a black one: "|00000000|0" against "|00000000|1". At 11
    // characters and the terminator the suffix fits the buffer.
    wsprintfW(suffix, L"|%08X|%d", mask.value_or(0), mask ? 1 : 0);
    return path + suffix;
}

}  // namespace

std::unique_ptr<LoadedImage> LoadImageFile(const std::wstring& path, const std::optional<uint32_t>& mask) {
    const win::StartSpan span("picture decoded through GDI+");
    if (!StartGdiPlus()) return nullptr;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gp::GdipCreateBitmapFromFile(path.c_str(), &bitmap) != Gdiplus::Ok || !bitmap) return nullptr;
    UINT width = 0, height = 0;
    gp::GdipGetImageWidth(bitmap, &width);
    gp::GdipGetImageHeight(bitmap, &height);
    std::unique_ptr<LoadedImage> image;
    Gdiplus::GpRect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData data{};
    // The sizes stay 0 if GDI+ couldn't report them, and the picture is then refused. Locking as
    // 32-bit ARGB makes GDI+ convert the file's own pixel format to the one MakeDib reads.
    if (width > 0 && height > 0 && width < 32768 && height < 32768 &&
        gp::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) ==
            Gdiplus::Ok) {
        // MakeDib copies the pixels, so the lock and the GDI+ bitmap can be released right after
        // it. Its null result still passes through both releases.
        image = MakeDib(data, mask);
        gp::GdipBitmapUnlockBits(bitmap, &data);
    }
    gp::GdipDisposeImage(bitmap);
    return image;
}

namespace {

constexpr WORD kBitmapFileType = 0x4D42;  // "BM"
// The same limit as in LoadImageFile. With both sides at this limit, the pixels take 131068 *
// 32767 = 4294705156 bytes, which still fits in 32 bits.
constexpr LONG kLargestSide = 32767;

// The decoded copy the skin generator stores beside a PNG or JPEG picture:
// `Combo_bk.png` -> `Combo_bk.argb.bmp`.
std::wstring DecodedCopyPath(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.find_last_of(L'.');
    // A dot before the last slash belongs to a folder name: "skin.v2\logo" has no extension and so
    // no copy.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    std::wstring extension = path.substr(dot);
    // Lowered for the comparison only; the copy's name keeps the spelling of the rest, so
    // "Logo.PNG" leads to "Logo.argb.bmp".
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
    if (extension != L".png" && extension != L".jpg") return {};
    return path.substr(0, dot) + L".argb.bmp";
}

}  // namespace

std::unique_ptr<LoadedImage> LoadDecodedCopy(const std::wstring& path, const std::optional<uint32_t>& mask) {
    const std::wstring copy = DecodedCopyPath(path);
    if (copy.empty()) return nullptr;
    const win::StartSpan span("decoded copy read");
    const win::Handle file(CreateFileW(copy.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return nullptr;
    LARGE_INTEGER size{};
    // The two headers take 14 + 40 = 54 bytes. Refusing shorter files here keeps the header copies
    // below inside the view, and an empty file could not be mapped at all.
    if (!GetFileSizeEx(file.get(), &size) ||
        size.QuadPart < LONGLONG{sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)})
        return nullptr;
    const win::Handle mapping(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping) return nullptr;
    const win::MappedView view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    if (!view) return nullptr;
    const auto* bytes = static_cast<const uint8_t*>(view.get());
    const auto length = static_cast<size_t>(size.QuadPart);
    BITMAPFILEHEADER fileHeader;
    BITMAPINFOHEADER info;
    // Copied out rather than read in place, because the info header starts at byte 14, which is
    // not aligned for its 32-bit fields.
    std::memcpy(&fileHeader, bytes, sizeof(fileHeader));
    std::memcpy(&info, bytes + sizeof(fileHeader), sizeof(info));
    // Top-down, 32 bits a pixel, no compression: anything else is not a copy the generator wrote.
    if (fileHeader.bfType != kBitmapFileType || info.biSize < sizeof(BITMAPINFOHEADER) ||
        info.biPlanes != 1 || info.biBitCount != 32 || info.biCompression != BI_RGB || info.biWidth <= 0 ||
        info.biHeight >= 0 || info.biWidth > kLargestSide || -info.biHeight > kLargestSide)
        return nullptr;
    const size_t stride = static_cast<size_t>(info.biWidth) * 4;
    const size_t rows = static_cast<size_t>(-info.biHeight);
    // The first test keeps the subtraction from wrapping. A 100 by 50 picture needs 400 * 50 =
    // 20000 bytes, so with its pixels at offset 54 the file must hold at least 20054.
    if (fileHeader.bfOffBits > length || length - fileHeader.bfOffBits < stride * rows) return nullptr;
    // Describes the mapped bytes as if GDI+ had locked them, so MakeDib applies the mask and
    // premultiplies here too. The copy must therefore hold colours not yet multiplied by alpha.
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(info.biWidth);
    data.Height = static_cast<UINT>(rows);
    data.Stride = static_cast<INT>(stride);
    data.PixelFormat = PixelFormat32bppARGB;
    // MakeDib only reads the pixels.
    data.Scan0 = const_cast<uint8_t*>(bytes + fileHeader.bfOffBits);
    // The result owns its own pixels, so the view, mapping and file can close on return.
    return MakeDib(data, mask);
}

ImageCache& ImageCache::Instance() {
    static ImageCache cache;
    return cache;
}

namespace {

// No pixels are decoded here. The path is kept so that DecodedPixels can read the file in full if
// a draw can't copy from the mapping.
std::unique_ptr<LoadedImage> MapImageFile(const std::wstring& path) {
    std::unique_ptr<MappedBitmap> mapped = MappedBitmap::Open(path);
    if (!mapped) return nullptr;
    auto image = std::make_unique<LoadedImage>();
    image->width = mapped->Width();
    image->height = mapped->Height();
    image->mapped = std::move(mapped);
    image->path = path;
    return image;
}

// The picture's pixels in a DIB section, decoded on the first draw that needs them.
HBITMAP DecodedPixels(const LoadedImage& image) {
    // Fills the bitmap of a const picture, as a cache. Decoding without a mask is right because
    // ReadPicture maps only pictures requested without one. After a failed decode the bitmap stays
    // empty and the next draw tries again.
    if (!image.bitmap && image.mapped) {
        if (std::unique_ptr<LoadedImage> decoded = LoadImageFile(image.path, std::nullopt))
            image.bitmap = std::move(decoded->bitmap);
    }
    return image.bitmap.get();
}

}  // namespace

namespace {

// A mapped bitmap first, then the decoded copy the skin keeps beside a PNG or
// JPEG (no decoder runs), then the picture itself.
std::unique_ptr<LoadedImage> ReadPicture(const std::wstring& path, const std::optional<uint32_t>& mask) {
    // A mask changes pixels, which the mapped file can't take, so a masked picture always gets a
    // DIB of its own.
    std::unique_ptr<LoadedImage> image = mask ? nullptr : MapImageFile(path);
    if (!image) image = LoadDecodedCopy(path, mask);
    if (!image) image = LoadImageFile(path, mask);
    return image;
}

// A BMP's copy at another scale may be kept as a PNG of the same name: a full-window picture
// at 2x is 8 MB as a BMP, and a skin has several in each language.
std::wstring AsPng(const std::wstring& file) {
    const size_t dot = file.rfind(L'.');
    // The comparison ignores case, so "Bk.BMP" gives "Bk.png"; other extensions give an empty
    // string, which Find takes as no alternative.
    if (dot == std::wstring::npos || lstrcmpiW(file.c_str() + dot, L".bmp") != 0) return std::wstring();
    return file.substr(0, dot) + L".png";
}

}  // namespace

// Returns a picture the cache owns, or null if there is none at this scale; falling back to 100
// percent is left to the caller.
const LoadedImage* ImageCache::Find(const std::wstring& file, const std::optional<uint32_t>& mask,
                                    int percent) {
    if (file.empty()) return nullptr;
    // Scaled copies live in a subfolder of the skin folder, and an absolute path has none.
    if (percent != 100 && IsAbsolutePath(file)) return nullptr;
    // At 150 percent "Bk.bmp" is looked for as folder_ + "150\Bk.bmp"; at 100 percent it lies in
    // the folder itself.
    const std::wstring scaleFolder = percent == 100 ? std::wstring() : std::to_wstring(percent) + L"\\";
    const std::wstring path = IsAbsolutePath(file) ? file : folder_ + scaleFolder + file;
    const std::wstring key = CacheKey(path, mask);
    auto found = images_.find(key);
    if (found == images_.end()) {
        const win::StartSpan span("picture read");
        std::unique_ptr<LoadedImage> image = ReadPicture(path, mask);
        if (const std::wstring png = AsPng(file); !image && percent != 100 && !png.empty())
            image = ReadPicture(folder_ + scaleFolder + png, mask);
        // A null result is stored too, so a missing file isn't searched for on every paint and one
        // added later is seen only after Clear. A PNG found instead is kept under the BMP's key.
        found = images_.emplace(key, std::move(image)).first;
    }
    return found->second.get();
}

void ImageCache::Clear() {
    images_.clear();
    // The generation moves on whenever an earlier answer from Find may be out of date, here and on
    // a change of folder.
    ++generation_;
}

void ImageCache::LetGoOfMappedPages() {
    for (auto& [key, image] : images_) {
        if (image && image->mapped) image->mapped->LetGoOfPages();
    }
}

void ImageCache::SetFolder(const std::wstring& folder) {
    if (folder == folder_) return;
    // The cached pictures stay: their keys hold the full path, so entries of the old folder can't
    // answer for the new one, and pointers to them remain valid.
    folder_ = folder;
    ++generation_;
}

COLORREF ToColorRef(uint32_t argb) {
    // COLORREF keeps red in the lowest byte, so 0xFF112233 becomes 0x00332211 and the alpha is
    // lost.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

void FillColor(HDC hdc, const RECT& rc, uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0 || IsRectEmpty(&rc)) return;
    if (alpha == 255) {
        SetBkColor(hdc, ToColorRef(argb));
        // An opaque text call with no text fills the rectangle with the background colour, without
        // creating a brush. The DC keeps that background colour afterwards.
        ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
        return;
    }
    // One premultiplied pixel stretched over the rectangle.
    static HBITMAP pixel = [] {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }();
    DIBSECTION section{};
    // The address of the pixel is asked from the bitmap on each call, since the pointer received
    // at creation was local to the initializer.
    if (!pixel || !GetObjectW(pixel, sizeof(section), &section)) return;
    // Premultiplied as in MakeDib: white at alpha 128 is stored as 0x80808080.
    const uint32_t r = ((argb >> 16) & 0xFF) * alpha / 255;
    const uint32_t g = ((argb >> 8) & 0xFF) * alpha / 255;
    const uint32_t b = (argb & 0xFF) * alpha / 255;
    *static_cast<uint32_t*>(section.dsBm.bmBits) = (alpha << 24) | (r << 16) | (g << 8) | b;
    GdiFlush();
    HDC dc = PictureDC();
    const win::SelectedObject selected(dc, pixel);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, dc, 0, 0, 1, 1, blend);
}

void FillGradient(HDC hdc, const RECT& rc, uint32_t top, uint32_t bottom) {
    TRIVERTEX vertices[2] = {};
    // Vertex colours have 16 bits a channel, so each 8-bit value moves to the high byte: 0x80
    // becomes 0x8000. The alpha bytes of top and bottom are not used.
    vertices[0] = {rc.left,
                   rc.top,
                   static_cast<COLOR16>(((top >> 16) & 0xFF) << 8),
                   static_cast<COLOR16>(((top >> 8) & 0xFF) << 8),
                   static_cast<COLOR16>((top & 0xFF) << 8),
                   0xFF00};
    vertices[1] = {rc.right,
                   rc.bottom,
                   static_cast<COLOR16>(((bottom >> 16) & 0xFF) << 8),
                   static_cast<COLOR16>(((bottom >> 8) & 0xFF) << 8),
                   static_cast<COLOR16>((bottom & 0xFF) << 8),
                   0xFF00};
    GRADIENT_RECT mesh{0, 1};
    GradientFill(hdc, vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
}

void DrawFrame(HDC hdc, const RECT& rc, int size, uint32_t argb) {
    if (size <= 0 || (argb >> 24) == 0) return;
    // The side edges leave out the rows of the top and bottom ones, so a translucent colour isn't
    // blended twice in the corners. For a 10 by 10 frame of size 1, the sides run from 1 to 9.
    const RECT edges[4] = {{rc.left, rc.top, rc.right, rc.top + size},
                           {rc.left, rc.bottom - size, rc.right, rc.bottom},
                           {rc.left, rc.top + size, rc.left + size, rc.bottom - size},
                           {rc.right - size, rc.top + size, rc.right, rc.bottom - size}};
    for (const RECT& edge : edges) FillColor(hdc, edge, argb);
}

namespace {

void BlitPart(HDC hdc, HDC source, const RECT& to, const RECT& from, const RECT& clip, bool alpha, int fade) {
    RECT visible;
    // Empty and reversed parts are normal here: nine-part drawing makes them when a corner side is
    // zero or the target is too small.
    if (to.right <= to.left || to.bottom <= to.top || from.right <= from.left || from.bottom <= from.top)
        return;
    if (!IntersectRect(&visible, &to, &clip)) return;
    const int tw = to.right - to.left, th = to.bottom - to.top;
    const int fw = from.right - from.left, fh = from.bottom - from.top;
    // A fade below 255 needs AlphaBlend even for an opaque picture, whose pixels all carry alpha
    // 255.
    if (alpha || fade < 255) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(fade), AC_SRC_ALPHA};
        AlphaBlend(hdc, to.left, to.top, tw, th, source, from.left, from.top, fw, fh, blend);
    } else if (tw == fw && th == fh) {
        // Only the visible part is copied, with the source moved by the same amount: if to starts
        // at 10 and visible at 15, reading starts 5 pixels into from. The other two branches pass
        // the whole rectangle, and clip only decides whether they draw at all.
        BitBlt(hdc, visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top,
               source, from.left + (visible.left - to.left), from.top + (visible.top - to.top), SRCCOPY);
    } else {
        SetStretchBltMode(hdc, COLORONCOLOR);
        StretchBlt(hdc, to.left, to.top, tw, th, source, from.left, from.top, fw, fh, SRCCOPY);
    }
}

RECT ClampedSource(const LoadedImage& image, const IntRect& source, int imageDpi) {
    RECT rc = ToPhysical(RECT{source.left, source.top, source.right, source.bottom}, imageDpi);
    // An all-zero source stands for the whole picture, in its real pixel size.
    if (source.IsZero()) rc = {0, 0, image.width, image.height};
    // Keeps the blits from reading outside the bitmap. A source entirely outside collapses to an
    // empty rectangle, which BlitPart skips.
    rc.left = std::clamp<LONG>(rc.left, 0, image.width);
    rc.right = std::clamp<LONG>(rc.right, 0, image.width);
    rc.top = std::clamp<LONG>(rc.top, 0, image.height);
    rc.bottom = std::clamp<LONG>(rc.bottom, 0, image.height);
    return rc;
}

bool IsPlainCopy(const RECT& to, const RECT& from, const ImageRef& ref) {
    return ref.corner.IsZero() && ref.fade == 255 && to.right - to.left == from.right - from.left &&
           to.bottom - to.top == from.bottom - from.top;
}

IntRect ScaledCorner(const IntRect& corner, int dpi) {
    return IntRect{ToPhysical(corner.left, dpi), ToPhysical(corner.top, dpi), ToPhysical(corner.right, dpi),
                   ToPhysical(corner.bottom, dpi)};
}

}  // namespace

void DrawPicture(HDC hdc, const LoadedImage& image, const RECT& dest, const RECT& clip, const ImageRef& ref,
                 PictureScale scale) {
    const win::StartSpan span("picture drawn");
    const RECT from = ClampedSource(image, ref.source, scale.imageDpi);
    // The mapping can only be copied one to one; corners, a fade or another size need the decoded
    // pixels below.
    if (image.mapped && IsPlainCopy(dest, from, ref)) {
        image.mapped->Copy(hdc, dest, from, clip);
        return;
    }
    HBITMAP pixels = DecodedPixels(image);
    if (!pixels) return;
    HDC dc = PictureDC();
    const win::SelectedObject selected(dc, pixels);
    if (ref.corner.IsZero()) {
        BlitPart(hdc, dc, dest, from, clip, image.hasAlpha, ref.fade);
        return;
    }
    // Nine parts: the corners keep their size, edges stretch along one axis, the middle both.
    const IntRect c = ScaledCorner(ref.corner, scale.destDpi);
    // The same corner is measured twice: c in the target's pixels, s in the picture's own. They
    // differ when a picture made for one scale is drawn at another.
    const IntRect s = ScaledCorner(ref.corner, scale.imageDpi);
    // The four cut lines of the columns. A target from 0 to 100 with corners of 10 gives 0, 10,
    // 90, 100. If it is only 15 wide they are 0, 10, 5, 15: the middle is reversed and skipped,
    // and the corners overlap.
    const LONG dx[4] = {dest.left, dest.left + c.left, dest.right - c.right, dest.right};
    const LONG dy[4] = {dest.top, dest.top + c.top, dest.bottom - c.bottom, dest.bottom};
    const LONG sx[4] = {from.left, from.left + s.left, from.right - s.right, from.right};
    const LONG sy[4] = {from.top, from.top + s.top, from.bottom - s.bottom, from.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const RECT to{dx[col], dy[row], dx[col + 1], dy[row + 1]};
            const RECT part{sx[col], sy[row], sx[col + 1], sy[row + 1]};
            BlitPart(hdc, dc, to, part, clip, image.hasAlpha, ref.fade);
        }
    }
}

}  // namespace kit
