// Which popups the main window has open: one bit per kind, and the window
// behind each bit, so that a popup closed without an answer (from outside,
// or with the program's popups as a group) does not keep the gate closed.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "ui/popups/popup_kinds.h"

namespace corvane {

class PopupMask {
  public:
    uint32_t Bits() const { return bits_; }
    bool AnyOpen() const { return bits_ != 0; }
    bool IsOpen(PopupKind kind) const { return (bits_ & FactsOf(kind).bit) != 0; }
    // True when an open popup keeps kind from opening (its own kind among them).
    bool Blocks(PopupKind kind) const { return IsBlocked(kind, bits_); }

    // kind has opened as window.
    void MarkOpen(PopupKind kind, HWND window);
    // kind has answered (or its window is gone).
    void Clear(PopupKind kind);
    // Clears the bits whose windows went away without an answer.
    void ForgetClosed();

  private:
    uint32_t bits_ = 0;
    // The window of the popup behind each bit.
    std::array<HWND, 32> windows_{};
};

}  // namespace corvane
