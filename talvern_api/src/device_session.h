// The library's state behind the entry points: the command channel and the
// special-key channel, each its own transport under its own lock, so the
// listener thread reading special-key reports and the main thread moving
// profiles never share a transport or wait on each other's lock. The
// special-key read waits without bound; closing the channel from another
// thread ends it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "command_client.h"
#include "report_transport.h"

namespace talvern {

// Opens a link to the keyboard for one channel: the real keyboard first, the
// emulator next. A returned transport has been greeted and answered.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    virtual std::unique_ptr<ReportTransport> Open(ChannelKind kind) = 0;
};

// Status values of a special-key read.
inline constexpr uint32_t kSpecialReportArrived = 0;
inline constexpr uint32_t kSpecialNoReport = 258;  // the wait ended without a report
inline constexpr uint32_t kSpecialChannelBroken =
    1167;  // closed, or the keyboard is gone (ERROR_DEVICE_NOT_CONNECTED)
// How long a read of a channel that is not open waits before it says so.
inline constexpr uint32_t kSpecialClosedWaitMs = 300;

class DeviceSession {
  public:
    DeviceSession(LinkOpener& opener, Pacer& pacer, ClientTimings timings = {});

    // Opens the command channel, or checks that the open one still answers.
    bool OpenCommand();
    void CloseCommand();
    // Opens the special-key channel; an open one is closed first.
    bool OpenSpecial();
    // Closes what is open at the moment of the call; a read pending on it ends at once.
    void CloseSpecial();
    // Waits until a special-key report arrives and fills report (64 bytes), status 0; the
    // status is kSpecialChannelBroken at once when the link breaks or the channel is closed
    // from another thread, and after kSpecialClosedWaitMs when the channel is not open.
    uint32_t ReadSpecial(std::span<uint8_t, kReportSize> report);

    bool Write(Target target, uint8_t profile, std::span<const uint8_t> data);
    bool Read(Target target, uint8_t profile, std::span<uint8_t> out);
    std::optional<DeviceInfo> GetInfo();
    bool SetProfile(uint8_t profile);
    bool SetGuiState(std::span<const uint8_t> block);

  private:
    // Runs call with the command client; a broken link is closed afterwards.
    template <typename Call>
    auto WithCommand(Call call) -> decltype(call(std::declval<CommandClient&>()));

    struct CommandChannel {
        std::unique_ptr<ReportTransport> transport;
        std::unique_ptr<CommandClient> client;
    };

    LinkOpener& opener_;
    Pacer& pacer_;
    ClientTimings timings_;
    std::mutex command_mutex_;
    CommandChannel command_;
    // Held only to take or swap the channel: a read waits outside it, so a
    // close from another thread never waits for the read it ends.
    std::mutex special_mutex_;
    std::shared_ptr<ReportTransport> special_;
};

}  // namespace talvern
