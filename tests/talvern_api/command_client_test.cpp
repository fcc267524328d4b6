/*
 * Runs the command client against an emulated keyboard in the same process and checks both what
 * the client returns and what the keyboard's memory then holds. The client sends through a
 * loopback link into the firmware, which works on that memory. Time is the manual pacer's counter,
 * which the firmware reads as its clock, so a busy keyboard costs the tests no real waiting.
 * Faults come in through the link, which can stop after a number of sends, alter a report on its
 * way or hand over an extra reply.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "command_client.h"
#include "loopback_transport.h"

namespace talvern {
namespace {

using emulator::Firmware;
using emulator::KeyboardMemory;
using testing::LoopbackTransport;
using testing::ManualPacer;

// Bytes climb by 7 from the seed and wrap at 256: seed 1 gives 1, 8, 15. Patterns of different
// seeds differ at every position, and neighbouring 56-byte chunks differ too (56 x 7 = 392, a
// shift of 136), so a mixed-up chunk or record shows in a comparison.
std::vector<uint8_t> Pattern(size_t length, uint8_t seed) {
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

// One keyboard, one link, one client; each test breaks one thing.
struct Rig {
    // The clock callback holds this rig's address, so a rig has to stay where it was built.
    explicit Rig(emulator::FirmwareSettings settings = {})
        : firmware(memory, settings, [this] { return pacer.now_ms; }), link(firmware), client(link, pacer) {}
    // Members are built in this order and each later one refers to earlier ones: firmware to
    // memory, link to firmware, client to link and pacer. Reordering them would hand out
    // references to objects not yet built.
    ManualPacer pacer;
    KeyboardMemory memory;
    Firmware firmware;
    LoopbackTransport link;
    CommandClient client;
};

TEST(CommandClient, MacroBlockRoundTripsAtChunkBoundaries) {
    // A chunk carries 56 bytes, so 55 and 56 fit in one and 57 needs a second; 6144 is the largest
    // block. For 57 bytes the count checked below is 1 + 2 + 1 + 1 = 5 reports.
    for (size_t length : {0u, 1u, 55u, 56u, 57u, 968u, 6143u, 6144u}) {
        Rig rig;
        const auto block = Pattern(length, static_cast<uint8_t>(length));
        ASSERT_TRUE(rig.client.Write(Target::kMacroBlock, 2, block)) << length;
        rig.pacer.SleepMs(10000);  // past the storing time
        std::vector<uint8_t> back(length, 0xEE);
        ASSERT_TRUE(rig.client.Read(Target::kMacroBlock, 2, back)) << length;
        EXPECT_EQ(back, block) << length;
        EXPECT_EQ(rig.memory.profiles[2].macro_block, block) << "the read committed the staged block";
        EXPECT_EQ(rig.link.sent, 1 + ChunkCount(length) + 1 + 1) << "begin, chunks, commit, read request";
    }
}

TEST(CommandClient, FixedRecordsRoundTrip) {
    Rig rig;
    const auto record = Pattern(968, 1);
    const auto index = Pattern(55, 2);
    ASSERT_TRUE(rig.client.Write(Target::kDeviceRecord, 3, record));
    ASSERT_TRUE(rig.client.Write(Target::kMacroIndex, 3, index));
    std::vector<uint8_t> record_back(968), index_back(55);
    ASSERT_TRUE(rig.client.Read(Target::kDeviceRecord, 3, record_back));
    ASSERT_TRUE(rig.client.Read(Target::kMacroIndex, 3, index_back));
    EXPECT_EQ(record_back, record);
    EXPECT_EQ(index_back, index);
    EXPECT_EQ(rig.memory.profiles[0].device_record, (std::array<uint8_t, 968>{}))
        << "other profiles untouched";
}

TEST(CommandClient, ReadingMoreBlockThanStoredGivesZeros) {
    Rig rig;
    rig.memory.profiles[0].macro_block = {1, 2, 3};
    // The 0xEE filling shows that the zeros were written by the read and not left over from the
    // buffer.
    std::vector<uint8_t> back(6, 0xEE);
    ASSERT_TRUE(rig.client.Read(Target::kMacroBlock, 0, back));
    EXPECT_EQ(back, (std::vector<uint8_t>{1, 2, 3, 0, 0, 0}));
}

// Each call breaks one limit: a block of at most 6144 bytes, a record of 968, an index of 55,
// profiles 0 to 3, a GUI state of 6 bytes. The index write to profile 4 has a valid size, so the
// profile alone makes it fail.
TEST(CommandClient, RefusesSizesAndProfilesOutsideTheProtocolWithoutSending) {
    Rig rig;
    const std::vector<uint8_t> big(6145);
    EXPECT_FALSE(rig.client.Write(Target::kMacroBlock, 0, big));
    EXPECT_FALSE(rig.client.Write(Target::kDeviceRecord, 0, std::span(big).first(967)));
    EXPECT_FALSE(rig.client.Write(Target::kMacroIndex, 0, std::span(big).first(56)));
    EXPECT_FALSE(rig.client.Write(Target::kMacroIndex, 4, std::span(big).first(55)));
    std::vector<uint8_t> out(6145);
    EXPECT_FALSE(rig.client.Read(Target::kMacroBlock, 0, out));
    EXPECT_FALSE(rig.client.SetProfile(4));
    EXPECT_FALSE(rig.client.SetGuiState(std::span(big).first(5)));
    EXPECT_EQ(rig.link.sent, 0u);
}

TEST(CommandClient, CutOffAfterAnyReportLeavesTheOldRecordWhole) {
    const auto old_record = Pattern(968, 1);
    const auto new_record = Pattern(968, 2);
    // 968 bytes need 18 chunks (17 x 56 = 952, 16 left over), so a write is 20 reports. The loop
    // includes k = 20, where even the commit gets out.
    const size_t reports = 1 + ChunkCount(968) + 1;
    for (size_t k = 0; k <= reports; ++k) {
        Rig rig;
        std::copy(old_record.begin(), old_record.end(), rig.memory.profiles[1].device_record.begin());
        rig.link.break_after_sends = k;
        const bool written = rig.client.Write(Target::kDeviceRecord, 1, new_record);
        rig.firmware.DropTransfer();  // the host went away
        const auto& held = rig.memory.profiles[1].device_record;
        // Also false at k = 20, although the keyboard then holds the new record: without the reply
        // the client cannot tell that the commit worked.
        EXPECT_FALSE(written) << k;
        // Only once the commit went out (its reply lost) does the keyboard hold the whole new record.
        const auto& want = k < reports ? old_record : new_record;
        EXPECT_TRUE(std::equal(want.begin(), want.end(), held.begin())) << "cut after " << k << " reports";
    }
}

// Here nobody calls DropTransfer: the firmware still has the half-sent record when the second
// client begins, and that client's own transfer has to displace it.
TEST(CommandClient, CutOffTransferIsNotCompletedByALaterCommit) {
    Rig rig;
    const auto old_record = Pattern(968, 1);
    std::copy(old_record.begin(), old_record.end(), rig.memory.profiles[0].device_record.begin());
    rig.link.break_after_sends = 5;  // begin and four chunks
    EXPECT_FALSE(rig.client.Write(Target::kDeviceRecord, 0, Pattern(968, 9)));

    // A second client starts afresh; its commit must not pick up the first one's chunks.
    LoopbackTransport second_link(rig.firmware, 1);
    CommandClient second(second_link, rig.pacer);
    ASSERT_TRUE(second.Write(Target::kMacroIndex, 0, Pattern(55, 3)));
    EXPECT_TRUE(
        std::equal(old_record.begin(), old_record.end(), rig.memory.profiles[0].device_record.begin()));
}

TEST(CommandClient, CorruptedChunkIsRefusedAndRetriedOnce) {
    Rig rig;
    const auto old_record = Pattern(968, 1);
    const auto new_record = Pattern(968, 5);
    auto& held = rig.memory.profiles[0].device_record;
    std::copy(old_record.begin(), old_record.end(), held.begin());
    int corrupted = 0;
    // 112 is the chunk's offset, 2 x 56. With corrupted starting at 0 the hook damages the first
    // attempt and the retry, so the write fails.
    rig.link.tamper = [&](ReportBytes& report) {
        if (report[1] == 0x11 && report[6] == 112 && corrupted < 2) {  // third chunk
            report[20] ^= 0xFF;
            ++corrupted;
        }
    };
    EXPECT_FALSE(rig.client.Write(Target::kDeviceRecord, 0, new_record));
    EXPECT_EQ(corrupted, 2) << "tried twice";
    EXPECT_TRUE(std::equal(old_record.begin(), old_record.end(), held.begin()));

    // Starting at 1 leaves the hook a single damage: the first attempt is refused and the retry
    // goes through.
    corrupted = 1;  // only the next attempt is corrupted
    EXPECT_TRUE(rig.client.Write(Target::kDeviceRecord, 0, new_record));
    EXPECT_TRUE(std::equal(new_record.begin(), new_record.end(), held.begin()));
}

TEST(CommandClient, WaitsForABusyKeyboardWithinTheBudget) {
    Rig rig;
    ASSERT_TRUE(rig.client.Write(Target::kMacroBlock, 0, Pattern(6144, 1)));
    ASSERT_TRUE(rig.firmware.busy());
    const uint64_t before = rig.pacer.slept_ms;
    ASSERT_TRUE(rig.client.Write(Target::kMacroIndex, 0, Pattern(55, 1)));
    const uint64_t waited = rig.pacer.slept_ms - before;
    // For a full block this is (12 + 1) x 250 = 3250 ms. The equality also fails if the client
    // sleeps longer than the keyboard asked.
    EXPECT_EQ(waited, (6144 / 512 + 1) * 250u) << "the keyboard's hint is followed, no extra polling";
}

// Unlike the round-trip test, nothing moves the clock between write and read, so the read has to
// sit out the busy time itself.
TEST(CommandClient, ReadsRightAfterAWriteThatLeftTheKeyboardBusy) {
    Rig rig;
    const auto block = Pattern(1000, 3);
    ASSERT_TRUE(rig.client.Write(Target::kMacroBlock, 0, block));
    ASSERT_TRUE(rig.firmware.busy());
    std::vector<uint8_t> back(1000);
    ASSERT_TRUE(rig.client.Read(Target::kMacroBlock, 0, back));
    EXPECT_EQ(back, block);
}

TEST(CommandClient, GivesUpOnAKeyboardBusyLongerThanTheBudget) {
    Rig rig({0x2000, 60000});
    ASSERT_TRUE(rig.client.Write(Target::kMacroBlock, 0, Pattern(10, 1)));
    std::vector<uint8_t> index(55);
    EXPECT_FALSE(rig.client.Read(Target::kMacroIndex, 0, index));
    // slept_ms covers the whole test, so the budget holds for the wait as a whole: a second
    // attempt with a wait of its own would exceed it.
    EXPECT_LE(rig.pacer.slept_ms, ClientTimings{}.busy_budget_ms) << "a busy keyboard is not retried again";
}

TEST(CommandClient, SkipsStaleRepliesOfEarlierCalls) {
    Rig rig;
    // A reply of a call that timed out earlier, still queued on the link.
    Report stale = MakeReply(MakeRequest(Command::kRead, 0xF0, 0), Status::kOk);
    // The stale reply reports success and the very length the read below asks for, so the client
    // has to tell it apart by the request it answers.
    Put(stale, TransferCheck{55, 0});
    rig.link.Inject(Encode(stale));
    const auto index = Pattern(55, 4);
    rig.memory.profiles[0].macro_index = {};
    std::copy(index.begin(), index.end(), rig.memory.profiles[0].macro_index.begin());
    std::vector<uint8_t> back(55);
    ASSERT_TRUE(rig.client.Read(Target::kMacroIndex, 0, back));
    EXPECT_EQ(back, index);
}

TEST(CommandClient, BrokenLinkFailsEveryLaterCallAtOnce) {
    Rig rig;
    rig.link.break_after_sends = 0;
    EXPECT_FALSE(rig.client.GetInfo());
    EXPECT_TRUE(rig.client.broken());
    EXPECT_FALSE(rig.client.SetProfile(1));
    // No sleep at all: a broken link is neither waited for nor tried again after a pause.
    EXPECT_EQ(rig.pacer.slept_ms, 0u);
}

// What the host sent, seen on the wire.
struct WireLog {
    std::vector<uint8_t> record_staged;  // the staged parts of each device record write begun
    int discards = 0;
    // Takes over the link's tamper hook without altering reports. The hook points at this log,
    // which must outlive its use. A test that also wants damage wraps the hook and calls it first,
    // so the log decodes the report while it is still intact.
    void Watch(LoopbackTransport& link) {
        link.tamper = [this](ReportBytes& report) {
            const auto request = Decode(report);
            if (request->command == Command::kDiscard) ++discards;
            const auto header = GetTransferHeader(*request);
            if (request->command == Command::kWriteBegin && header->target == Target::kDeviceRecord)
                record_staged.push_back(header->staged);
        };
    }
};

// An apply as the library's callers make it: block, index, record.
struct ApplyRig : Rig {
    ApplyRig() {
        memory.profiles[1].macro_block = Pattern(200, 1);
        memory.profiles[1].macro_index.fill(1);
        memory.profiles[1].device_record.fill(1);
        // Copied after the three fills above, as HoldsOld compares the whole profile with this
        // snapshot.
        old_profile = memory.profiles[1];
        log.Watch(link);
    }
    bool WriteMacros() {
        const bool block = client.Write(Target::kMacroBlock, 1, Pattern(300, 2));
        pacer.SleepMs(1000);  // the caller's pause while the keyboard stores the block
        // The index is sent even when the block failed, because the block's result is tested last.
        return client.Write(Target::kMacroIndex, 1, Pattern(55, 2)) && block;
    }
    bool WriteRecord() { return client.Write(Target::kDeviceRecord, 1, Pattern(968, 2)); }
    bool HoldsOld() const { return memory.profiles[1] == old_profile; }
    // An empty block read is enough to make the keyboard commit a staged block, so calling this
    // before HoldsOld exposes macros that were left staged instead of dropped.
    void MoveOn() {
        std::vector<uint8_t> none;
        EXPECT_TRUE(client.Read(Target::kMacroBlock, 0, none));
    }
    emulator::ProfileMemory old_profile;
    WireLog log;
};

TEST(CommandClient, AnApplyNamesItsStagedMacrosAndLandsWhole) {
    ApplyRig rig;
    ASSERT_TRUE(rig.WriteMacros());
    EXPECT_TRUE(rig.HoldsOld());
    ASSERT_TRUE(rig.WriteRecord());
    EXPECT_EQ(rig.log.record_staged, (std::vector<uint8_t>{kStagedBlock | kStagedIndex}));
    EXPECT_EQ(rig.memory.profiles[1].macro_block, Pattern(300, 2));
    // The last byte of index and record stands for the rest: it travels in the final chunk.
    EXPECT_EQ(rig.memory.profiles[1].macro_index[54], Pattern(55, 2)[54]);
    EXPECT_EQ(rig.memory.profiles[1].device_record[967], Pattern(968, 2)[967]);
    EXPECT_EQ(rig.log.discards, 0);

    ASSERT_TRUE(rig.client.Write(Target::kDeviceRecord, 1, Pattern(968, 3)));
    EXPECT_EQ(rig.log.record_staged.back(), 0) << "a record of its own names nothing";
}

TEST(CommandClient, AnApplyWithAFailedMacroWriteIsDroppedAndItsRecordNotSent) {
    ApplyRig rig;
    // The init-capture copies the old hook before the assignment replaces it; captured by
    // reference, the new hook would call itself without end. Length 55 picks out the index, as the
    // 300-byte block travels as five chunks of 56 and one of 20. There is no counter, so the retry
    // is damaged as well.
    rig.link.tamper = [&, watch = rig.link.tamper](ReportBytes& report) {
        watch(report);
        if (report[1] == 0x11 && report[4] == 1 && Decode(report)->length == 55)
            report[9] ^= 1;  // index chunk
    };
    EXPECT_FALSE(rig.WriteMacros());
    EXPECT_FALSE(rig.WriteRecord());
    EXPECT_TRUE(rig.log.record_staged.empty()) << "the record of a broken apply stays home";
    EXPECT_EQ(rig.log.discards, 1);
    rig.MoveOn();
    EXPECT_TRUE(rig.HoldsOld()) << "the staged block was dropped, not committed by the read";
}

TEST(CommandClient, ARecordThatDoesNotArriveDropsItsStagedMacros) {
    ApplyRig rig;
    ASSERT_TRUE(rig.WriteMacros());
    rig.link.tamper = [&, watch = rig.link.tamper](ReportBytes& report) {
        watch(report);
        if (report[1] == 0x11 && report[6] == 112) report[20] ^= 0xFF;  // a record chunk, both attempts
    };
    EXPECT_FALSE(rig.WriteRecord());
    EXPECT_EQ(rig.log.record_staged.size(), 2u) << "tried twice";
    // One discard for the whole failed write, not one per attempt: the staged macros have to
    // survive the first failure so that the retry can still name them.
    EXPECT_EQ(rig.log.discards, 1);
    rig.MoveOn();
    EXPECT_TRUE(rig.HoldsOld());
}

TEST(CommandClient, InfoProfileAndGuiState) {
    Rig rig;
    ASSERT_TRUE(rig.client.SetProfile(2));
    const auto info = rig.client.GetInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->current_profile, 2);
    EXPECT_EQ(info->firmware_major, 1);
    EXPECT_EQ(info->firmware_minor, 0x05);
    const uint8_t block[6] = {0xAC, 1, 2, 3, 4, 5};
    ASSERT_TRUE(rig.client.SetGuiState(block));
    ASSERT_TRUE(rig.memory.gui_state);
    EXPECT_EQ((*rig.memory.gui_state)[0], 0xAC);
    EXPECT_EQ((*rig.memory.gui_state)[5], 5);
}

}  // namespace
}  // namespace talvern
