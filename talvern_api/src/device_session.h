// The library's state behind the entry points: the command channel and the
// special-key channel, each its own transport under its own lock, so a
// thread reading special-key reports and one moving profiles never share a
// transport or wait on each other's lock. The special-key read waits without
// bound, in the caller or (begun and finished) in an event the caller waits
// on with other things; closing the channel from another thread ends it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "command_client.h"
#include "report_transport.h"
#include "writer_turn.h"

namespace talvern {

// Opens a link to the keyboard for one channel: the real keyboard first, the
// emulator next. A returned transport has been greeted and answered.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    virtual std::unique_ptr<ReportTransport> Open(ChannelKind kind) = 0;
    // The writers' turn of the keyboard that the last command link opened reaches.
    virtual std::unique_ptr<WriterTurn> TurnOfCommandLink() = 0;
};

// How long an apply waits for another program's writes to the keyboard: longer
// than a restore of every profile with full macro blocks takes.
inline constexpr uint32_t kApplyTurnWaitMs = 60000;

// Status values of a special-key read.
inline constexpr uint32_t kSpecialReportArrived = 0;
inline constexpr uint32_t kSpecialNoReport = 258;  // the wait ended without a report
inline constexpr uint32_t kSpecialChannelBroken =
    1167;  // closed, or the keyboard is gone (ERROR_DEVICE_NOT_CONNECTED)
// How long a read of a channel that is not open waits before it says so.
inline constexpr uint32_t kSpecialClosedWaitMs = 300;

class DeviceSession {
  public:
    DeviceSession(LinkOpener& opener, Pacer& pacer, ClientTimings timings = {},
                  uint32_t apply_turn_wait_ms = kApplyTurnWaitMs);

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
    // A special-key read nobody waits in, for one thread that waits on other things too:
    // starts it on the open channel (a read started and not yet finished is kept) and
    // gives its event (a HANDLE), signalled when it has ended and valid until the
    // FinishSpecialRead that ends it or the next begin; nullptr when no channel is open.
    void* BeginSpecialRead();
    // kSpecialReportArrived with report filled; kSpecialNoReport while the read runs or
    // when what arrived is no special-key report; kSpecialChannelBroken when the link broke
    // or the channel was closed or opened again (a begin then reads the open one).
    uint32_t FinishSpecialRead(std::span<uint8_t, kReportSize> report);

    // Holds the keyboard's writers' turn until EndWrites or CloseCommand, so that several
    // applies follow each other with no other program's writes between them.
    TurnResult BeginWrites(uint32_t wait_ms);
    void EndWrites();

    // A write that begins an apply waits for the writers' turn (apply_turn_wait_ms) and
    // fails without sending anything when another program keeps it; the device record
    // that ends the apply gives the turn back, and so do a read and a profile switch (the
    // keyboard makes staged macros current then) and the close.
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

    bool CommandOpen();
    // Takes the turn for the caller (BeginWrites) or for an apply; a held turn is kTaken at once.
    TurnResult TakeTurn(uint32_t wait_ms, bool for_caller);
    // The turn held for an apply in progress ends with it.
    void EndApplyTurn();

    LinkOpener& opener_;
    Pacer& pacer_;
    ClientTimings timings_;
    uint32_t apply_turn_wait_ms_;
    // Waiting for the turn never holds the command lock: other calls of this
    // process go on while one waits for another program.
    std::mutex turn_mutex_;
    std::shared_ptr<WriterTurn> turn_;
    bool turn_for_caller_ = false;  // BeginWrites holds it
    std::atomic<bool> turn_for_apply_ = false;
    std::mutex command_mutex_;
    CommandChannel command_;
    // Held only to take or swap the channel: a read waits outside it, so a
    // close from another thread never waits for the read it ends.
    std::mutex special_mutex_;
    std::shared_ptr<ReportTransport> special_;
    // The channel a read nobody waits in was begun on, kept until it is finished.
    std::shared_ptr<ReportTransport> reading_;
};

}  // namespace talvern
