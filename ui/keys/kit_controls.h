// Small helpers for the key page's controls: typed views and setting a
// picture only when it changes, so that the page's after-paint step does
// not ask for another paint when nothing changed.
#pragma once

#include <string_view>

#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "corvane_kit/control_kind.h"

namespace corvane {

inline bool IsSelectedOption(CControlUI* control) {
    COptionUI* option = kit::ControlAs<COptionUI>(control);
    return option != nullptr && option->IsSelected();
}

// Changes an option's state without notification.
inline void SelectQuietly(CControlUI* control, bool selected) {
    if (COptionUI* option = kit::ControlAs<COptionUI>(control)) option->Selected(selected, false);
}

inline void SetBkImage(CControlUI* control, std::wstring_view image) {
    if (control != nullptr && control->GetBkImage() != image) control->SetBkImage(image);
}

inline void SetNormalImage(CButtonUI* button, std::wstring_view image) {
    if (button != nullptr && button->GetNormalImage() != image) button->SetNormalImage(image);
}

inline void SetHotImage(CButtonUI* button, std::wstring_view image) {
    if (button != nullptr && button->GetHotImage() != image) button->SetHotImage(image);
}

inline void SetSelectedImage(COptionUI* option, std::wstring_view image) {
    if (option != nullptr && option->GetSelectedImage() != image) option->SetSelectedImage(image);
}

}  // namespace corvane
