/*
 * Turns host reports into replies: Handle decodes a report, Dispatch picks the handler, and what
 * the handler returns is encoded. A write takes a begin, its data chunks and a commit, with
 * pending_ holding the one transfer that can be open at a time across the links. A good commit
 * passes to Take, which parks macro parts in staging_ and lets a device record move them into
 * memory_ together with itself. A read or profile switch first commits what its own link has
 * staged, so the order of reports decides what becomes current.
 */
#include "firmware.h"

#include <algorithm>
#include <utility>

#include "crc32.h"

namespace talvern::emulator {

Firmware::Firmware(KeyboardMemory& memory, FirmwareSettings settings, Clock now_ms)
    : memory_(memory), settings_(settings), now_ms_(std::move(now_ms)) {}

bool Firmware::TakeMemoryChanged() {
    return std::exchange(memory_changed_, false);
}

bool Firmware::busy() const {
    // At the very millisecond of busy_until_ms_ the keyboard is free again; the initial 0 means it
    // starts out free.
    return now_ms_() < busy_until_ms_;
}

void Firmware::LinkClosed(LinkId link) {
    // pending_ is shared by the links, so the owner is compared first: another link's open write
    // outlives this one's closing.
    if (pending_ && pending_->link == link) pending_.reset();
    staging_.DiscardOf(link);
}

void Firmware::DropTransfer() {
    pending_.reset();
    staging_.Discard();
}

std::vector<ReportBytes> Firmware::Handle(std::span<const uint8_t> request, LinkId link) {
    const auto report = Decode(request);
    if (report) return Dispatch(*report, link);
    // Not a command report: answer what can be told of it, so the host does not wait.
    if (request.size() != kReportSize) return {};
    // The size check above guarantees that bytes 1 and 2 exist. They are echoed so the host can
    // match the refusal to its request; a report of another size gets no reply.
    Report refusal;
    refusal.command = static_cast<Command>(request[1]);
    refusal.sequence = request[2];
    refusal.status = Status::kBadCommand;
    return {Encode(refusal)};
}

std::vector<ReportBytes> Firmware::Dispatch(const Report& request, LinkId link) {
    const bool answers_while_busy =
        request.command == Command::kHello || request.command == Command::kWriteData;
    // Data chunks pass because they have no reply that could say busy. A write begin refused here
    // leaves pending_ as it was.
    if (!answers_while_busy && busy()) return {Encode(BusyReply(request))};
    switch (request.command) {
        case Command::kHello:
            return {Encode(OnHello(request, link))};
        case Command::kGetInfo:
            return {Encode(OnGetInfo(request))};
        case Command::kWriteBegin:
            return {Encode(OnWriteBegin(request, link))};
        case Command::kWriteData:
            OnWriteData(request);
            return {};
        case Command::kWriteCommit:
            return {Encode(OnWriteCommit(request, link))};
        case Command::kDiscard:
            return {Encode(OnDiscard(request, link))};
        case Command::kRead:
            return OnRead(request, link);
        case Command::kSetProfile:
            return {Encode(OnSetProfile(request, link))};
        case Command::kSetGuiState:
            return {Encode(OnSetGuiState(request))};
        // Read chunks go from the keyboard to the host, so as a request this command is refused
        // like an unknown one.
        case Command::kReadData:
            break;
    }
    return {Encode(MakeReply(request, Status::kBadCommand))};
}

Report Firmware::BusyReply(const Report& request) const {
    Report reply = MakeReply(request, Status::kBusy);
    const uint64_t left = busy_until_ms_ - now_ms_();
    // The field holds 16 bits, so a longer wait is capped: 70000 ms left is sent as 65535.
    PutBusy(reply, static_cast<uint16_t>(std::min<uint64_t>(left, 0xFFFF)));
    return reply;
}

Report Firmware::OnHello(const Report& request, LinkId link) {
    const auto kind = GetChannelKind(request);
    // A host that greets the command channel starts afresh: over USB this is
    // how the keyboard learns that an earlier host went away mid-apply.
    if (kind == ChannelKind::kCommand) staging_.DiscardOf(link);
    // The identity is filled in even when the channel kind is refused; only the status differs.
    Report reply = MakeReply(request, kind ? Status::kOk : Status::kBadCommand);
    Put(reply,
        Identity{kProtocolVersion, settings_.product_id, memory_.firmware.major, memory_.firmware.minor});
    return reply;
}

Report Firmware::OnGetInfo(const Report& request) const {
    Report reply = MakeReply(request, Status::kOk);
    Put(reply, DeviceInfo{memory_.firmware.major, memory_.firmware.minor, memory_.current_profile});
    return reply;
}

Report Firmware::OnWriteBegin(const Report& request, LinkId link) {
    // A new transfer replaces an unfinished one; the unfinished one is never taken.
    pending_.reset();
    const auto header = GetTransferHeader(request);
    if (!header) return MakeReply(request, Status::kBadCommand);
    // Profile and length are checked here, before anything is collected, because the later steps
    // index and copy without a check of their own.
    if (request.profile >= kProfileCount || !LengthFits(header->target, header->length)) {
        return MakeReply(request, Status::kOutOfRange);
    }
    // A macro block begins an apply, and a new apply drops what an earlier one left staged.
    if (header->target == Target::kMacroBlock) staging_.Discard();
    pending_.emplace(
        PendingWrite{header->target, request.profile, header->staged, link, ChunkAssembler(header->length)});
    return MakeReply(request, Status::kOk);
}

void Firmware::OnWriteData(const Report& request) {
    // Chunks are never answered, so one without an open write is dropped silently. The host learns
    // of it at the commit, which returns kIncomplete.
    if (!pending_) return;
    if (request.profile != pending_->profile) {
        pending_->assembler.Spoil();  // chunks of two profiles never mix
        return;
    }
    pending_->assembler.Accept(request.offset, request.data());
}

Report Firmware::OnWriteCommit(const Report& request, LinkId link) {
    std::optional<PendingWrite> write = std::move(pending_);
    // Moving from an optional leaves it engaged, hence the explicit reset. Any commit, even a
    // failing one, ends the transfer, and the host must begin again.
    pending_.reset();
    const auto check = GetTransferCheck(request);
    if (!write || write->link != link || !check || request.profile != write->profile ||
        !write->assembler.complete() || check->length != write->assembler.bytes().size()) {
        return MakeReply(request, Status::kIncomplete);
    }
    // The CRC is compared only once every byte is there, so kIncomplete means missing or
    // mismatched parts and kBadCheck means wrong contents.
    if (!write->assembler.CompleteAndMatches(check->crc)) return MakeReply(request, Status::kBadCheck);
    return MakeReply(request, Take(*write));
}

Report Firmware::OnDiscard(const Report& request, LinkId link) {
    staging_.DiscardOf(link);
    return MakeReply(request, Status::kOk);
}

Status Firmware::Take(const PendingWrite& write) {
    const auto bytes = write.assembler.bytes();
    switch (write.target) {
        case Target::kDeviceRecord:
            return TakeDeviceRecord(write);
        case Target::kMacroIndex:
            staging_.StageIndex(write.link, write.profile, bytes);
            return Status::kOk;
        case Target::kMacroBlock:
            staging_.StageBlock(write.link, write.profile, bytes);
            // With the default 250 ms, a block of 1000 bytes takes 1000 / 512 + 1 = 2 units, so
            // 500 ms. The time starts at the commit; an index or a device record starts none.
            busy_until_ms_ = now_ms_() + (bytes.size() / 512 + 1) * uint64_t{settings_.store_ms_per_unit};
            return Status::kOk;
    }
    return Status::kBadCommand;
}

Status Firmware::TakeDeviceRecord(const PendingWrite& write) {
    if (write.staged == 0) {
        // An apply without macros: whatever waits belongs to no apply of this one.
        staging_.Discard();
    } else if (staging_.PartsOf(write.link, write.profile) != write.staged) {
        // The host staged parts that did not all arrive: the old profile stays whole.
        staging_.Discard();
        // Returning before the copy below leaves both the stored record and the stored macros
        // untouched.
        return Status::kNotStaged;
    } else {
        // The macros and the record that refers to them change within one call, so no report
        // handled in between can read new macros with an old record.
        staging_.CommitInto(memory_);
    }
    const auto bytes = write.assembler.bytes();
    // The profile and the length were checked at the write begin, which this copy relies on to
    // stay inside the arrays.
    std::copy(bytes.begin(), bytes.end(), memory_.profiles[write.profile].device_record.begin());
    memory_changed_ = true;
    return Status::kOk;
}

void Firmware::CommitStagedOf(LinkId link) {
    // Parts staged by another link stay waiting, and with nothing to commit the changed flag is
    // not raised for a needless save.
    if (!staging_.HeldBy(link)) return;
    staging_.CommitInto(memory_);
    memory_changed_ = true;
}

std::vector<ReportBytes> Firmware::OnRead(const Report& request, LinkId link) {
    const auto header = GetTransferHeader(request);
    if (!header) return {Encode(MakeReply(request, Status::kBadCommand))};
    if (request.profile >= kProfileCount || !LengthFits(header->target, header->length)) {
        return {Encode(MakeReply(request, Status::kOutOfRange))};
    }
    // This must come before Contents, or the read would return the macros from before the host's
    // own last write.
    CommitStagedOf(link);
    const std::vector<uint8_t> contents = Contents(header->target, request.profile, header->length);
    std::vector<ReportBytes> replies;
    Report reply = MakeReply(request, Status::kOk);
    // The check goes out ahead of the chunks and covers the zero padding too, so the host can
    // compare it with exactly the bytes it receives.
    Put(reply, TransferCheck{header->length, Crc32(contents)});
    replies.push_back(Encode(reply));
    for (size_t i = 0; i < ChunkCount(contents.size()); ++i) {
        Report chunk = MakeReply(request, Status::kOk);
        chunk.command = Command::kReadData;
        // Each chunk carries its own offset, counted in steps of kMaxPayload: the first has 0, the
        // second kMaxPayload.
        chunk.offset = static_cast<uint16_t>(i * kMaxPayload);
        SetPayload(chunk, ChunkAt(contents, i));
        replies.push_back(Encode(chunk));
    }
    return replies;
}

std::vector<uint8_t> Firmware::Contents(Target target, uint8_t profile, size_t length) const {
    // Callers must have checked the profile; it is used as an index unchecked.
    const ProfileMemory& memory = memory_.profiles[profile];
    std::vector<uint8_t> contents(length, 0);
    std::span<const uint8_t> source;
    switch (target) {
        case Target::kDeviceRecord:
            source = memory.device_record;
            break;
        case Target::kMacroIndex:
            source = memory.macro_index;
            break;
        case Target::kMacroBlock:
            source = memory.macro_block;
            break;
    }
    // Beyond the stored block the memory reads as zero.
    std::copy_n(source.begin(), std::min(length, source.size()), contents.begin());
    return contents;
}

Report Firmware::OnSetProfile(const Report& request, LinkId link) {
    if (request.profile >= kProfileCount) return MakeReply(request, Status::kOutOfRange);
    // Placed after the range check, so a refused switch leaves the staged parts waiting.
    CommitStagedOf(link);
    // Choosing the current profile again succeeds without marking memory as changed.
    if (memory_.current_profile != request.profile) {
        memory_.current_profile = request.profile;
        memory_changed_ = true;
    }
    return MakeReply(request, Status::kOk);
}

Report Firmware::OnSetGuiState(const Report& request) {
    if (request.length != kGuiStateSize) return MakeReply(request, Status::kOutOfRange);
    std::array<uint8_t, kGuiStateSize> block{};
    std::copy_n(request.payload.begin(), kGuiStateSize, block.begin());
    memory_.gui_state = block;
    memory_changed_ = true;
    // Counted even when the block equals the stored one, since a waiter looks for an arrival and
    // not for a difference.
    ++gui_state_count_;
    return MakeReply(request, Status::kOk);
}

}  // namespace talvern::emulator
