#include "corvane_kit/image.h"

#include <vector>

#include "corvane_kit/dpi.h"
#include "render.h"

namespace {

// The scale the DC draws at, as a density: 96 when it does not scale.
int DcDpi(HDC hdc) {
    XFORM transform{};
    if (GetGraphicsMode(hdc) != GM_ADVANCED || !GetWorldTransform(hdc, &transform)) return kit::kLayoutDpi;
    return static_cast<int>(transform.eM11 * kit::kLayoutDpi + 0.5f);
}

// The picture scales to try for a density: the one that fits or the next larger, then the
// larger ones, then the smaller ones (a skin without them is stretched).
std::vector<int> ScalesFor(int dpi) {
    const int wanted = dpi * 100 / kit::kLayoutDpi;
    std::vector<int> larger, smaller;
    for (int percent : kit::kPictureScales) (percent >= wanted ? larger : smaller).push_back(percent);
    std::vector<int> order(larger.begin(), larger.end());
    order.insert(order.end(), smaller.rbegin(), smaller.rend());
    return order;
}

}  // namespace

void UIImage::Set(std::wstring_view text) {
    text_.assign(text);
    ref_ = kit::ParseImageRef(text);
    image_ = nullptr;
    generation_ = 0;
}

const kit::LoadedImage* UIImage::Bound(int dpi) const {
    auto& cache = kit::ImageCache::Instance();
    if (generation_ != cache.Generation() || boundDpi_ != dpi) {
        image_ = nullptr;
        imageDpi_ = kit::kLayoutDpi;
        if (dpi == kit::kLayoutDpi) {
            image_ = cache.Find(ref_.file, ref_.mask);
        } else {
            // Only the pictures of the scale in use are read.
            for (int percent : ScalesFor(dpi)) {
                image_ = cache.Find(ref_.file, ref_.mask, percent);
                if (image_) {
                    imageDpi_ = percent * kit::kLayoutDpi / 100;
                    break;
                }
            }
        }
        generation_ = cache.Generation();
        boundDpi_ = dpi;
    }
    return image_;
}

bool UIImage::Draw(HDC hdc, const RECT& rc, const RECT& clip) const {
    if (IsEmpty()) return false;
    const int dpi = DcDpi(hdc);
    const kit::LoadedImage* image = Bound(dpi);
    if (!image) return false;
    RECT dest = rc;
    if (ref_.hasDest) {
        dest = {rc.left + ref_.dest.left, rc.top + ref_.dest.top, rc.left + ref_.dest.right,
                rc.top + ref_.dest.bottom};
    }
    if (dpi == kit::kLayoutDpi) {
        kit::DrawPicture(hdc, *image, dest, clip, ref_);
        return true;
    }
    // Drawn in physical pixels, so the picture's pixels land on the screen's one for one.
    XFORM transform{};
    GetWorldTransform(hdc, &transform);
    ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY);
    kit::DrawPicture(hdc, *image, kit::ToPhysical(dest, dpi), kit::ToPhysical(clip, dpi), ref_,
                     kit::PictureScale{dpi, imageDpi_});
    SetWorldTransform(hdc, &transform);
    return true;
}
