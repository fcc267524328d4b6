/*
 * Falls back to the emulator link, for the same kind, when OpenHidLink gives nullptr.
 */
#include "link_opener_win32.h"

#include "hid_transport.h"
#include "pipe_transport.h"

namespace talvern {

std::unique_ptr<ReportTransport> Win32LinkOpener::Open(ChannelKind kind) {
    if (auto keyboard = OpenHidLink(hid_, kind, SystemPacer())) return keyboard;
    return OpenEmulatorLink(kind);
}

}  // namespace talvern
