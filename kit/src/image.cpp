#include "corvane_kit/image.h"

#include "render.h"

void UIImage::Set(std::wstring_view text) {
    text_.assign(text);
    spec_ = kit::ParseImageSpec(text);
    image_ = nullptr;
    generation_ = 0;
}

const kit::LoadedImage* UIImage::Bound() const {
    auto& cache = kit::ImageCache::Instance();
    if (generation_ != cache.Generation()) {
        image_ = cache.Find(spec_.file, spec_.mask);
        generation_ = cache.Generation();
    }
    return image_;
}

bool UIImage::Draw(HDC hdc, const RECT& rc, const RECT& clip) const {
    if (IsEmpty()) return false;
    const kit::LoadedImage* image = Bound();
    if (!image) return false;
    RECT dest = rc;
    if (spec_.hasDest) {
        dest = {rc.left + spec_.dest.left, rc.top + spec_.dest.top, rc.left + spec_.dest.right,
                rc.top + spec_.dest.bottom};
    }
    kit::DrawPicture(hdc, *image, dest, clip, spec_);
    return true;
}
