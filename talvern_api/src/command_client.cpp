/*
 * Turns each call into request reports and matched replies over one transport. Single requests go
 * through Exchange, which sends, waits in AwaitReply and repeats while the keyboard is busy;
 * transfers add chunk reports and a CRC-32 check, and WithRetry repeats one that arrived damaged.
 * staged_ follows an apply from its macro writes to the device record that ends it, and once
 * broken_ is set nothing more is sent.
 */
#include "command_client.h"

#include <algorithm>
#include <utility>

#include "chunk_assembler.h"
#include "crc32.h"

namespace talvern {
namespace {

// A transfer refused for a bad check or missing chunks is tried once more:
// such faults are transient on a noisy bus.
constexpr int kTransferAttempts = 2;
// Time a read may take per chunk beyond the first reply: twenty USB frames.
constexpr uint64_t kChunkAllowanceMs = 20;

}  // namespace

CommandClient::CommandClient(ReportTransport& transport, Pacer& pacer, ClientTimings timings)
    : transport_(transport), pacer_(pacer), timings_(timings) {}

std::optional<Identity> CommandClient::Hello(ChannelKind kind) {
    staged_.reset();  // the keyboard drops what this link staged when it is greeted
    Report request = MakeRequest(Command::kHello, NextSequence(), 0);
    PutChannelKind(request, kind);
    const auto reply = Exchange(request);
    if (!reply || reply->status != Status::kOk) return std::nullopt;
    return GetIdentity(*reply);
}

std::optional<DeviceInfo> CommandClient::GetInfo() {
    const auto reply = Exchange(MakeRequest(Command::kGetInfo, NextSequence(), 0));
    if (!reply || reply->status != Status::kOk) return std::nullopt;
    return GetDeviceInfo(*reply);
}

bool CommandClient::SetProfile(uint8_t profile) {
    if (profile >= kProfileCount) return false;
    staged_.reset();  // the keyboard commits what this link staged
    const auto reply = Exchange(MakeRequest(Command::kSetProfile, NextSequence(), profile));
    return reply && reply->status == Status::kOk;
}

bool CommandClient::SetGuiState(std::span<const uint8_t> block) {
    if (block.size() != kGuiStateSize) return false;
    Report request = MakeRequest(Command::kSetGuiState, NextSequence(), 0);
    SetPayload(request, block);
    const auto reply = Exchange(request);
    return reply && reply->status == Status::kOk;
}

bool CommandClient::Write(Target target, uint8_t profile, std::span<const uint8_t> data) {
    if (profile >= kProfileCount || !LengthFits(target, data.size())) return false;
    if (target == Target::kDeviceRecord) return WriteDeviceRecord(profile, data);
    return WriteMacroPart(target, profile, data);
}

bool CommandClient::WriteMacroPart(Target target, uint8_t profile, std::span<const uint8_t> data) {
    // A block starts a new apply even after a failed one, while an index joins only an apply of
    // its own profile and otherwise starts one itself.
    if (target == Target::kMacroBlock || !staged_ || staged_->profile != profile)
        staged_ = StagedApply{profile};
    if (staged_->failed) return false;  // the apply is lost already; its record will not be sent
    if (WriteWithRetry(target, profile, data, 0)) {
        staged_->parts |= target == Target::kMacroBlock ? kStagedBlock : kStagedIndex;
        return true;
    }
    // The keyboard may have taken the part after all (a reply lost): it must not wait there.
    staged_->failed = true;
    SendDiscard();
    return false;
}

bool CommandClient::WriteDeviceRecord(uint8_t profile, std::span<const uint8_t> data) {
    // The record ends the apply whatever its outcome, so staged_ is emptied before anything is
    // sent. After a block and an index for profile 2, a record for profile 2 names both parts,
    // while one for profile 1 names none.
    const std::optional<StagedApply> apply = std::exchange(staged_, std::nullopt);
    const bool own_apply = apply && apply->profile == profile;
    if (own_apply && apply->failed) return false;
    if (WriteWithRetry(Target::kDeviceRecord, profile, data, own_apply ? apply->parts : 0)) return true;
    // Staged macros of a record that did not arrive are dropped, never left for a read to commit.
    if (apply && apply->parts != 0) SendDiscard();
    return false;
}

void CommandClient::DiscardStaged() {
    // With parts at 0 no macro write succeeded, and WriteMacroPart has already sent a discard for
    // the one that failed.
    if (!staged_ || staged_->parts == 0) return;
    staged_.reset();
    SendDiscard();
}

void CommandClient::SendDiscard() {
    // The outcome is ignored because no caller could act on it, but Exchange still waits for the
    // reply, so a discard can take as long as any other request.
    if (!broken_) Exchange(MakeRequest(Command::kDiscard, NextSequence(), 0));
}

bool CommandClient::WriteWithRetry(Target target, uint8_t profile, std::span<const uint8_t> data,
                                   uint8_t staged) {
    return WithRetry([&] { return TryWrite(target, profile, data, staged); });
}

bool CommandClient::Read(Target target, uint8_t profile, std::span<uint8_t> out) {
    if (profile >= kProfileCount || !LengthFits(target, out.size())) return false;
    staged_.reset();  // the keyboard commits what this link staged
    return WithRetry([&] { return TryRead(target, profile, out); });
}

// Only kDamaged leads to another attempt; kFailed ends the loop at once, and two damaged attempts
// count as failure. Each attempt starts the transfer from its beginning under new sequence
// numbers.
template <typename Try>
bool CommandClient::WithRetry(Try attempt) {
    for (int i = 0; i < kTransferAttempts && !broken_; ++i) {
        const Attempt result = attempt();
        if (result != Attempt::kDamaged) return result == Attempt::kDone;
    }
    return false;
}

CommandClient::Attempt CommandClient::TryWrite(Target target, uint8_t profile, std::span<const uint8_t> data,
                                               uint8_t staged) {
    // Write has checked the length with LengthFits, whose upper limit of 6144 fits in 16 bits.
    const auto length = static_cast<uint16_t>(data.size());
    Report begin = MakeRequest(Command::kWriteBegin, NextSequence(), profile);
    Put(begin, TransferHeader{target, length, staged});
    const auto begun = Exchange(begin);
    if (!begun || begun->status != Status::kOk) return Attempt::kFailed;

    // A device record of 968 bytes takes (968 + 55) / 56 = 18 chunks at offsets 0 to 952, the last
    // holding 16 bytes. An empty macro block sends no chunk, just begin and commit.
    for (size_t i = 0; i < ChunkCount(data.size()); ++i) {
        Report chunk = MakeRequest(Command::kWriteData, NextSequence(), profile);
        chunk.offset = static_cast<uint16_t>(i * kMaxPayload);
        SetPayload(chunk, ChunkAt(data, i));
        // Chunks get no reply, so one lost on the way shows only in the status of the commit.
        if (!Send(chunk)) return Attempt::kFailed;
    }

    Report commit = MakeRequest(Command::kWriteCommit, NextSequence(), profile);
    Put(commit, TransferCheck{length, Crc32(data)});
    const auto committed = Exchange(commit);
    if (!committed) return Attempt::kFailed;
    if (committed->status == Status::kOk) return Attempt::kDone;
    // These two statuses concern the bytes as they arrived, so sending them again can help; a
    // refusal such as kOutOfRange would only be repeated.
    const bool damaged = committed->status == Status::kBadCheck || committed->status == Status::kIncomplete;
    return damaged ? Attempt::kDamaged : Attempt::kFailed;
}

CommandClient::Attempt CommandClient::TryRead(Target target, uint8_t profile, std::span<uint8_t> out) {
    Report request = MakeRequest(Command::kRead, NextSequence(), profile);
    Put(request, TransferHeader{target, static_cast<uint16_t>(out.size())});
    const auto reply = Exchange(request);
    if (!reply || reply->status != Status::kOk) return Attempt::kFailed;
    const auto check = GetTransferCheck(*reply);
    // The keyboard must announce exactly the length asked for, because the assembler and the chunk
    // count below are sized from out.
    if (!check || check->length != out.size()) return Attempt::kFailed;

    ChunkAssembler assembler(out.size());
    // One deadline covers all chunks: with the default timings a device record gets 1000 + 20 * 18
    // = 1360 ms.
    const uint64_t deadline =
        pacer_.NowMs() + timings_.reply_timeout_ms + kChunkAllowanceMs * ChunkCount(out.size());
    for (size_t i = 0; i < ChunkCount(out.size()); ++i) {
        // A busy keyboard made Exchange repeat the request under a new number: the chunks carry the last one.
        const auto chunk = AwaitReply(Command::kReadData, reply->sequence, deadline);
        if (!chunk) return Attempt::kFailed;
        // Chunks of this attempt that are still on their way cannot disturb the next one: its
        // request has another sequence number, so AwaitReply skips them.
        if (!assembler.Accept(chunk->offset, chunk->data())) return Attempt::kDamaged;
    }
    if (!assembler.CompleteAndMatches(check->crc)) return Attempt::kDamaged;
    // The caller's buffer is written only after length and CRC-32 have passed, so a failed read
    // leaves it as it was.
    std::copy(assembler.bytes().begin(), assembler.bytes().end(), out.begin());
    return Attempt::kDone;
}

// Takes the request by value because every repeat gives it a new sequence number.
std::optional<Report> CommandClient::Exchange(Report request) {
    uint32_t waited_ms = 0;
    for (;;) {
        if (!Send(request)) return std::nullopt;
        auto reply =
            AwaitReply(request.command, request.sequence, pacer_.NowMs() + timings_.reply_timeout_ms);
        if (!reply || reply->status != Status::kBusy) return reply;
        const uint16_t hint = GetBusyRetryMs(*reply);
        // A hint of 0 falls back to busy_poll_ms. The lower bound of 1 makes every round use up
        // some budget, and the upper bound keeps a large hint from causing one long sleep: a hint
        // of 5000 becomes 1000, so the default budget of 10000 allows ten pauses. Only pauses
        // count towards the budget, not the waits for replies.
        const uint32_t pause = std::clamp<uint32_t>(hint ? hint : timings_.busy_poll_ms, 1, 1000);
        if (waited_ms + pause > timings_.busy_budget_ms) return std::nullopt;
        pacer_.SleepMs(pause);
        waited_ms += pause;
        // Under a new number, a late reply to the previous attempt is not taken for the answer to
        // this one.
        request.sequence = NextSequence();
    }
}

bool CommandClient::Send(const Report& report) {
    if (broken_) return false;
    const LinkResult result = transport_.Send(Encode(report));
    if (result == LinkResult::kBroken) broken_ = true;
    // A timeout fails this report alone; broken_ stays clear and later calls may still use the
    // link.
    if (result != LinkResult::kOk) return false;
    return true;
}

std::optional<Report> CommandClient::AwaitReply(Command command, uint8_t sequence, uint64_t deadline) {
    for (;;) {
        const uint64_t now = pacer_.NowMs();
        if (broken_ || now >= deadline) return std::nullopt;
        ReportBytes bytes{};
        // The deadline is absolute, so each skipped report shortens the remaining wait instead of
        // restarting it. The check above keeps the difference from being zero or wrapping around.
        const LinkResult result = transport_.Receive(bytes, static_cast<uint32_t>(deadline - now));
        if (result == LinkResult::kBroken) broken_ = true;
        if (result != LinkResult::kOk) return std::nullopt;
        const auto report = Decode(bytes);
        if (report && report->command == command && report->sequence == sequence) return report;
    }
}

}  // namespace talvern
