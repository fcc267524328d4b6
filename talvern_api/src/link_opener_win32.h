// How the library finds the keyboard: the real one over USB HID first, the
// emulator's pipe next.
#pragma once

#include "device_session.h"
#include "hid_layer_win32.h"

namespace talvern {

class Win32LinkOpener final : public LinkOpener {
  public:
    std::unique_ptr<ReportTransport> Open(ChannelKind kind) override;

  private:
    Win32HidLayer hid_;
};

}  // namespace talvern
