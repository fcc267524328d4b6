#include "ui/frame/popup_mask.h"

namespace corvane {
namespace {

size_t IndexOf(uint32_t bit) {
    size_t index = 0;
    while (index < 31 && (bit >> index) != 1) ++index;
    return index;
}

}  // namespace

void PopupMask::MarkOpen(PopupKind kind, HWND window) {
    const uint32_t bit = FactsOf(kind).bit;
    bits_ |= bit;
    windows_[IndexOf(bit)] = window;
}

void PopupMask::Clear(PopupKind kind) {
    const uint32_t bit = FactsOf(kind).bit;
    bits_ &= ~bit;
    windows_[IndexOf(bit)] = nullptr;
}

void PopupMask::ForgetClosed() {
    for (size_t i = 0; i < windows_.size(); ++i) {
        const uint32_t bit = uint32_t{1} << i;
        if ((bits_ & bit) == 0 || windows_[i] == nullptr) continue;
        if (!IsWindow(windows_[i])) {
            bits_ &= ~bit;
            windows_[i] = nullptr;
        }
    }
}

}  // namespace corvane
