/*
 * Holds a parsed image reference and looks its picture up only when drawing, keeping the found
 * pointer until the image cache's generation number changes.
 */
#include "corvane_kit/image.h"

#include "render.h"

void UIImage::Set(std::wstring_view text) {
    text_.assign(text);
    ref_ = kit::ParseImageRef(text);
    image_ = nullptr;
    generation_ = 0;
}

const kit::LoadedImage* UIImage::Bound() const {
    auto& cache = kit::ImageCache::Instance();
    // A failed lookup is remembered as well, so a null image_ is not searched for again within the
    // same generation.
    if (generation_ != cache.Generation()) {
        image_ = cache.Find(ref_.file, ref_.mask);
        generation_ = cache.Generation();
    }
    return image_;
}

bool UIImage::Draw(HDC hdc, const RECT& rc, const RECT& clip) const {
    if (IsEmpty()) return false;
    const kit::LoadedImage* image = Bound();
    if (!image) return false;
    RECT dest = rc;
    if (ref_.hasDest) {
        dest = {rc.left + ref_.dest.left, rc.top + ref_.dest.top, rc.left + ref_.dest.right,
                rc.top + ref_.dest.bottom};
    }
    kit::DrawPicture(hdc, *image, dest, clip, ref_);
    return true;
}
