#pragma once
// One image attribute of a control: parsed once when set, bound to the cached
// picture on first use and again only after the skin folder or cache changed.
#include <windows.h>

#include <string>
#include <string_view>

#include "corvane_kit/values.h"

namespace kit {
struct LoadedImage;
}

class UIImage {
  public:
    void Set(std::wstring_view text);
    const std::wstring& Text() const { return text_; }
    const kit::ImageRef& Ref() const { return ref_; }
    bool IsEmpty() const { return !ref_.HasFile(); }

    // Draws the picture over `rc` (or the description's dest inside it), limited to `clip`.
    // False when there is nothing to draw (no file, or the file is missing). Into a DC
    // that scales (a window at another density) the picture comes from its copy at the
    // scale in use, or the next larger one, stretched only when no copy fits.
    bool Draw(HDC hdc, const RECT& rc, const RECT& clip) const;

  private:
    const kit::LoadedImage* Bound(int dpi) const;

    std::wstring text_;
    kit::ImageRef ref_;
    mutable const kit::LoadedImage* image_ = nullptr;
    mutable unsigned generation_ = 0;
    mutable int boundDpi_ = 0;
    // The density the bound picture was drawn for (96 for the folder's own).
    mutable int imageDpi_ = 96;
};
