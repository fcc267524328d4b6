#include "device_session.h"

#include <algorithm>

namespace talvern {

DeviceSession::DeviceSession(LinkOpener& opener, Pacer& pacer, ClientTimings timings,
                             uint32_t apply_turn_wait_ms)
    : opener_(opener), pacer_(pacer), timings_(timings), apply_turn_wait_ms_(apply_turn_wait_ms) {}

bool DeviceSession::OpenCommand() {
    std::unique_ptr<WriterTurn> turn;
    {
        std::lock_guard lock(command_mutex_);
        if (command_.client && command_.client->Hello(ChannelKind::kCommand)) return true;
        command_ = {};
        command_.transport = opener_.Open(ChannelKind::kCommand);
        if (!command_.transport) return false;
        command_.client = std::make_unique<CommandClient>(*command_.transport, pacer_, timings_);
        turn = opener_.TurnOfCommandLink();
    }
    std::shared_ptr<WriterTurn> replaced;
    {
        std::lock_guard lock(turn_mutex_);
        // A turn held for this process stays held across a reopen of the same keyboard's link.
        if (!turn_ || (!turn_for_caller_ && !turn_for_apply_)) {
            replaced = std::move(turn_);
            turn_ = std::move(turn);
        }
    }
    if (replaced) replaced->Close();
    return true;
}

void DeviceSession::CloseCommand() {
    {
        std::lock_guard lock(command_mutex_);
        // A USB keyboard does not see the handle close, so it is told to drop an unfinished apply.
        if (command_.client) command_.client->DiscardStaged();
        command_ = {};
    }
    std::shared_ptr<WriterTurn> turn;
    {
        std::lock_guard lock(turn_mutex_);
        turn = std::move(turn_);
        turn_for_caller_ = false;
        turn_for_apply_ = false;
    }
    // Also ends a wait for the turn on another thread: a close never waits for another program.
    if (turn) turn->Close();
}

TurnResult DeviceSession::TakeTurn(uint32_t wait_ms, bool for_caller) {
    std::shared_ptr<WriterTurn> turn;
    {
        std::lock_guard lock(turn_mutex_);
        if (turn_for_caller_ || turn_for_apply_) {
            if (for_caller) turn_for_caller_ = true;
            return TurnResult::kTaken;
        }
        turn = turn_;
    }
    if (!turn) return TurnResult::kFailed;
    // Waited for outside the lock, so other calls of this process go on meanwhile.
    const TurnResult result = turn->Take(wait_ms);
    if (result != TurnResult::kTaken) return result;
    std::lock_guard lock(turn_mutex_);
    if (turn != turn_) {
        // The link was closed while this call waited.
        turn->Give();
        return TurnResult::kFailed;
    }
    if (for_caller) {
        turn_for_caller_ = true;
    } else {
        turn_for_apply_ = true;
    }
    return TurnResult::kTaken;
}

TurnResult DeviceSession::BeginWrites(uint32_t wait_ms) {
    return TakeTurn(wait_ms, true);
}

void DeviceSession::EndWrites() {
    std::lock_guard lock(turn_mutex_);
    if (!turn_for_caller_) return;
    turn_for_caller_ = false;
    // An apply still open keeps the turn until its device record.
    if (turn_ && !turn_for_apply_) turn_->Give();
}

bool DeviceSession::CommandOpen() {
    std::lock_guard lock(command_mutex_);
    return command_.client != nullptr;
}

void DeviceSession::EndApplyTurn() {
    if (!turn_for_apply_) return;
    std::lock_guard lock(turn_mutex_);
    if (!turn_for_apply_) return;
    turn_for_apply_ = false;
    if (turn_ && !turn_for_caller_) turn_->Give();
}

bool DeviceSession::OpenSpecial() {
    // The link is made outside the lock: greeting the keyboard may take a while.
    std::shared_ptr<ReportTransport> link = opener_.Open(ChannelKind::kSpecial);
    const bool opened = link != nullptr;
    {
        std::lock_guard lock(special_mutex_);
        special_.swap(link);
    }
    if (link) link->Abort();
    return opened;
}

void DeviceSession::CloseSpecial() {
    std::shared_ptr<ReportTransport> link;
    {
        std::lock_guard lock(special_mutex_);
        special_.swap(link);
    }
    // The transport lives on until a pending read has left it.
    if (link) link->Abort();
}

uint32_t DeviceSession::ReadSpecial(std::span<uint8_t, kReportSize> report) {
    std::shared_ptr<ReportTransport> link;
    {
        std::lock_guard lock(special_mutex_);
        link = special_;
    }
    if (!link) {
        // A caller that keeps reading a closed channel is held back, so it never spins.
        pacer_.SleepMs(kSpecialClosedWaitMs);
        return kSpecialChannelBroken;
    }
    for (;;) {
        ReportBytes bytes{};
        const LinkResult result = link->Receive(bytes, kWaitWithoutBound);
        if (result == LinkResult::kTimeout) return kSpecialNoReport;
        if (result == LinkResult::kBroken) {
            std::lock_guard lock(special_mutex_);
            if (special_ == link) special_.reset();
            return kSpecialChannelBroken;
        }
        // Only special-key reports belong on this channel; anything else is skipped.
        if (bytes[0] == kSpecialReportId) {
            std::copy(bytes.begin(), bytes.end(), report.begin());
            return kSpecialReportArrived;
        }
    }
}

void* DeviceSession::BeginSpecialRead() {
    std::lock_guard lock(special_mutex_);
    // A read on a channel closed since has ended; the open channel is read instead.
    if (reading_ != special_) reading_ = special_;
    if (!reading_) return nullptr;
    void* event = reading_->BeginReceive();
    if (!event) {
        if (special_ == reading_) special_.reset();
        reading_.reset();
    }
    return event;
}

uint32_t DeviceSession::FinishSpecialRead(std::span<uint8_t, kReportSize> report) {
    std::shared_ptr<ReportTransport> link;
    {
        std::lock_guard lock(special_mutex_);
        link = reading_;
    }
    if (!link) return kSpecialChannelBroken;
    ReportBytes bytes{};
    const LinkResult result = link->FinishReceive(bytes);
    if (result == LinkResult::kTimeout) return kSpecialNoReport;
    {
        std::lock_guard lock(special_mutex_);
        if (reading_ == link) reading_.reset();
        if (result == LinkResult::kBroken && special_ == link) special_.reset();
    }
    if (result == LinkResult::kBroken) return kSpecialChannelBroken;
    // Only special-key reports belong on this channel; anything else is skipped.
    if (bytes[0] != kSpecialReportId) return kSpecialNoReport;
    std::copy(bytes.begin(), bytes.end(), report.begin());
    return kSpecialReportArrived;
}

template <typename Call>
auto DeviceSession::WithCommand(Call call) -> decltype(call(std::declval<CommandClient&>())) {
    std::lock_guard lock(command_mutex_);
    // The empty value is false for a bool call and nullopt for GetInfo, so a closed channel looks
    // like a failed call.
    if (!command_.client) return {};
    auto result = call(*command_.client);
    // Checked only after the call, whose result is held by value and so outlives the client
    // destroyed here.
    if (command_.client->broken()) command_ = {};
    return result;
}

bool DeviceSession::Write(Target target, uint8_t profile, std::span<const uint8_t> data) {
    if (TakeTurn(apply_turn_wait_ms_, false) != TurnResult::kTaken) return false;
    const bool written = WithCommand([&](CommandClient& c) { return c.Write(target, profile, data); });
    // Without a link the apply cannot go on: nothing is left to wait for its record.
    if (target == Target::kDeviceRecord || (!written && !CommandOpen())) EndApplyTurn();
    return written;
}

bool DeviceSession::Read(Target target, uint8_t profile, std::span<uint8_t> out) {
    const bool read = WithCommand([&](CommandClient& c) { return c.Read(target, profile, out); });
    EndApplyTurn();
    return read;
}

std::optional<DeviceInfo> DeviceSession::GetInfo() {
    return WithCommand([](CommandClient& c) { return c.GetInfo(); });
}

bool DeviceSession::SetProfile(uint8_t profile) {
    const bool set = WithCommand([&](CommandClient& c) { return c.SetProfile(profile); });
    EndApplyTurn();
    return set;
}

bool DeviceSession::SetGuiState(std::span<const uint8_t> block) {
    return WithCommand([&](CommandClient& c) { return c.SetGuiState(block); });
}

}  // namespace talvern
