#include "device_session.h"

#include <algorithm>

namespace talvern {

DeviceSession::DeviceSession(LinkOpener& opener, Pacer& pacer, ClientTimings timings)
    : opener_(opener), pacer_(pacer), timings_(timings) {}

bool DeviceSession::OpenCommand() {
    std::lock_guard lock(command_mutex_);
    if (command_.client && command_.client->Hello(ChannelKind::kCommand)) return true;
    command_ = {};
    command_.transport = opener_.Open(ChannelKind::kCommand);
    if (!command_.transport) return false;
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

template <typename Call>
auto DeviceSession::WithCommand(Call call) -> decltype(call(std::declval<CommandClient&>())) {
    std::lock_guard lock(command_mutex_);
    if (!command_.client) return {};
    auto result = call(*command_.client);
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
