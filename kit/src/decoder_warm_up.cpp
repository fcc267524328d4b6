// Loading GDI+ and its PNG decoder costs about 20 ms under Wine the first
// time a picture is decoded, in the middle of the window's first paint. A
// starting program has them loaded on a thread of its own while its main
// thread builds the window, so the first paint finds them ready.
#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include "corvane_kit/paint_manager.h"
#include "render.h"
#include "win/scoped_win.h"

namespace {

// A PNG of one transparent pixel: decoding it loads everything a skin picture needs.
constexpr BYTE kOnePixelPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                                 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
                                 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x60, 0x60, 0x60, 0x60,
                                 0x00, 0x00, 0x00, 0x05, 0x00, 0x01, 0x7A, 0xA8, 0x57, 0x50, 0x00, 0x00,
                                 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

DWORD WINAPI DecodeOnePixel(LPVOID) {
    if (!kit::StartGdiPlus()) return 0;
    IStream* stream = SHCreateMemStream(kOnePixelPng, sizeof(kOnePixelPng));
    if (stream == nullptr) return 0;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok)
        Gdiplus::DllExports::GdipDisposeImage(bitmap);
    stream->Release();
    return 0;
}

}  // namespace

void CPaintManagerUI::WarmUpPictureDecoder() {
    // Without the thread the first decode simply does the same work itself.
    win::Handle thread(CreateThread(nullptr, 0, &DecodeOnePixel, nullptr, 0, nullptr));
}
