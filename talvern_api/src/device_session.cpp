/*
 * Holds the command channel and the special-key channel and runs each call under the lock of its
 * channel. Transfers, queries and settings go through WithCommand, which needs the client that
 * OpenCommand creates and closes the channel when that client reports a broken link. ReadSpecial
 * takes reports straight from its own transport, without a CommandClient. After a break, a channel
 * stays closed until it is opened again.
 */
#include "device_session.h"

#include <algorithm>

namespace talvern {

DeviceSession::DeviceSession(LinkOpener& opener, Pacer& pacer, ClientTimings timings)
    : opener_(opener), pacer_(pacer), timings_(timings) {}

bool DeviceSession::OpenCommand() {
    std::lock_guard lock(command_mutex_);
    // An open channel is kept if it answers a new greeting; otherwise it is released before
    // another link is opened.
    if (command_.client && command_.client->Hello(ChannelKind::kCommand)) return true;
    command_ = {};
    command_.transport = opener_.Open(ChannelKind::kCommand);
    if (!command_.transport) return false;
    // No greeting is needed here, because the opener returns only transports that have already
    // answered one.
    command_.client = std::make_unique<CommandClient>(*command_.transport, pacer_, timings_);
    return true;
}

void DeviceSession::CloseCommand() {
    std::lock_guard lock(command_mutex_);
    // A USB keyboard does not see the handle close, so it is told to drop an unfinished apply.
    if (command_.client) command_.client->DiscardStaged();
    command_ = {};
}

bool DeviceSession::OpenSpecial() {
    std::lock_guard lock(special_mutex_);
    special_ = opener_.Open(ChannelKind::kSpecial);
    return special_ != nullptr;
}

void DeviceSession::CloseSpecial() {
    std::lock_guard lock(special_mutex_);
    special_.reset();
}

uint32_t DeviceSession::ReadSpecial(std::span<uint8_t, kReportSize> report) {
    // A unique_lock, so that it can be released before the sleep below and OpenSpecial can run
    // meanwhile.
    std::unique_lock lock(special_mutex_);
    if (!special_) {
        // A caller that keeps reading a closed channel waits as long as on an open one, so it never spins.
        lock.unlock();
        pacer_.SleepMs(kSpecialReadWaitMs);
        return kSpecialChannelBroken;
    }
    // The lock is held during this wait, so closing or reopening the channel can be delayed by up
    // to 300 ms. Skipped reports do not extend the deadline.
    const uint64_t deadline = pacer_.NowMs() + kSpecialReadWaitMs;
    for (;;) {
        const uint64_t now = pacer_.NowMs();
        if (now >= deadline) return kSpecialNoReport;
        ReportBytes bytes{};
        const LinkResult result = special_->Receive(bytes, static_cast<uint32_t>(deadline - now));
        if (result == LinkResult::kTimeout) return kSpecialNoReport;
        if (result == LinkResult::kBroken) {
            special_.reset();
            return kSpecialChannelBroken;
        }
        // Only special-key reports belong on this channel; anything else is skipped.
        if (bytes[0] == kSpecialReportId) {
            std::copy(bytes.begin(), bytes.end(), report.begin());
            return kSpecialReportArrived;
        }
    }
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
    return WithCommand([&](CommandClient& c) { return c.Write(target, profile, data); });
}

bool DeviceSession::Read(Target target, uint8_t profile, std::span<uint8_t> out) {
    return WithCommand([&](CommandClient& c) { return c.Read(target, profile, out); });
}

std::optional<DeviceInfo> DeviceSession::GetInfo() {
    return WithCommand([](CommandClient& c) { return c.GetInfo(); });
}

bool DeviceSession::SetProfile(uint8_t profile) {
    return WithCommand([&](CommandClient& c) { return c.SetProfile(profile); });
}

bool DeviceSession::SetGuiState(std::span<const uint8_t> block) {
    return WithCommand([&](CommandClient& c) { return c.SetGuiState(block); });
}

}  // namespace talvern
