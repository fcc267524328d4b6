/*
 * Tries the HID keyboard, then the emulator's pipe, and remembers the name of whichever answered a
 * command link, so that TurnOfCommandLink makes a turn for that same keyboard.
 */
#include "link_opener_win32.h"

#include "hid_transport.h"
#include "link_name.h"
#include "pipe_transport.h"
#include "writer_turn_win32.h"

namespace talvern {

std::unique_ptr<ReportTransport> Win32LinkOpener::Open(ChannelKind kind) {
    std::wstring path;
    if (auto keyboard = OpenHidLink(hid_, kind, SystemPacer(), &path)) {
        if (kind == ChannelKind::kCommand) command_keyboard_ = L"usb." + path;
        return keyboard;
    }
    auto emulator = OpenEmulatorLink(kind);
    // A failed open, or one for another channel, leaves the earlier name.
    if (emulator && kind == ChannelKind::kCommand)
        command_keyboard_ = L"emulator." + PipeNameFromEnvironment().value_or(L"");
    return emulator;
}

std::unique_ptr<WriterTurn> Win32LinkOpener::TurnOfCommandLink() {
    return std::make_unique<NamedWriterTurn>(command_keyboard_);
}

}  // namespace talvern
