// How the library finds the keyboard: the real one over USB HID first, the
// emulator's pipe next.
#pragma once

#include "device_session.h"
#include "hid_layer_win32.h"

namespace talvern {

class Win32LinkOpener final : public LinkOpener {
  public:
    std::unique_ptr<ReportTransport> Open(ChannelKind kind) override;
    std::unique_ptr<WriterTurn> TurnOfCommandLink() override;

  private:
    Win32HidLayer hid_;
    std::wstring command_keyboard_;  // what names the keyboard the last command link reached
};

}  // namespace talvern
