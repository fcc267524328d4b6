// The keyboard's command handling: it answers the host's reports, collects
// write transfers and takes one only at a commit whose length and CRC-32
// match every byte received, streams read transfers, and stays busy for the
// time it needs to store a macro block. The macro block and index of an
// apply wait in the staging area until the device record that ends the
// apply makes all three current at once (PROTOCOL.md, "Applies").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "chunk_assembler.h"
#include "keyboard_memory.h"
#include "messages.h"
#include "staging_area.h"

namespace talvern::emulator {

struct FirmwareSettings {
    uint16_t product_id = 0x2000;
    // Storing a macro block takes ((length / 512) + 1) of these; the program
    // waits 500 ms per unit after writing one, so a keyboard that keeps this
    // below 500 is always ready in time.
    uint32_t store_ms_per_unit = 250;
};

class Firmware {
  public:
    using Clock = std::function<uint64_t()>;

    Firmware(KeyboardMemory& memory, FirmwareSettings settings, Clock now_ms);

    // Handles one report from the host on link and returns its replies in
    // order (none for a write chunk).
    std::vector<ReportBytes> Handle(std::span<const uint8_t> request, LinkId link = 0);
    // The host's link closed: its unfinished write and what it staged are dropped.
    void LinkClosed(LinkId link);
    // The keyboard lost power or was reset: every unfinished write and
    // everything staged is dropped, the old data stay.
    void DropTransfer();

    // True once after each change of memory that must be persisted.
    bool TakeMemoryChanged();
    // Counts the GUI state blocks received, so a waiter can tell a new one arrived.
    uint64_t gui_state_count() const { return gui_state_count_; }
    bool busy() const;

  private:
    struct PendingWrite {
        Target target;
        uint8_t profile;
        uint8_t staged;  // of a device record: the macro writes it commits with it
        LinkId link;
        ChunkAssembler assembler;
    };

    std::vector<ReportBytes> Dispatch(const Report& request, LinkId link);
    Report OnHello(const Report& request, LinkId link);
    Report OnGetInfo(const Report& request) const;
    Report OnWriteBegin(const Report& request, LinkId link);
    void OnWriteData(const Report& request);
    Report OnWriteCommit(const Report& request, LinkId link);
    Report OnDiscard(const Report& request, LinkId link);
    std::vector<ReportBytes> OnRead(const Report& request, LinkId link);
    Report OnSetProfile(const Report& request, LinkId link);
    Report OnSetGuiState(const Report& request);
    Report BusyReply(const Report& request) const;

    Status Take(const PendingWrite& write);
    Status TakeDeviceRecord(const PendingWrite& write);
    // A macro write with no device record after it becomes current once its
    // link moves on to a read or a profile switch.
    void CommitStagedOf(LinkId link);
    std::vector<uint8_t> Contents(Target target, uint8_t profile, size_t length) const;

    KeyboardMemory& memory_;
    FirmwareSettings settings_;
    Clock now_ms_;
    std::optional<PendingWrite> pending_;
    StagingArea staging_;
    uint64_t busy_until_ms_ = 0;
    bool memory_changed_ = false;
    uint64_t gui_state_count_ = 0;
};

}  // namespace talvern::emulator
