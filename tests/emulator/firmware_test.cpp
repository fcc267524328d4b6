/*
 * Drives Firmware with encoded reports and checks both the decoded replies and the memory it
 * changes. A write is a begin, its chunks in order and a commit with length and checksum. Macro
 * writes that pass are only staged: they become current together with a device record that names
 * them, or when their host goes on to something else. Storing takes time on a clock the tests move
 * by hand, and until it has passed most requests would be answered as busy. The link number tells
 * one host from another.
 */
#include <gtest/gtest.h>

#include <functional>

#include "chunk_assembler.h"
#include "crc32.h"
#include "firmware.h"
#include "messages.h"

namespace talvern::emulator {
namespace {

// The keyboard seen from the wire: requests built by hand, replies decoded.
struct Keyboard {
    // The firmware works on this object's memory and reads its clock through the captured pointer.
    // Both members are declared before it so that they exist first, and the object must stay where
    // it was built: a copy's firmware would still read the clock of the original.
    Keyboard() : firmware(memory, {}, [this] { return now_ms; }) {}
    std::vector<Report> Send(const Report& request, LinkId link = 0) {
        std::vector<Report> replies;
        // Dereferences without a check, so each reply is required to decode.
        for (const auto& bytes : firmware.Handle(Encode(request), link)) replies.push_back(*Decode(bytes));
        return replies;
    }
    // A whole write transfer on link: begin, every chunk, commit; the commit's status.
    Status Write(Target target, uint8_t profile, std::span<const uint8_t> bytes, uint8_t staged = 0,
                 LinkId link = 0) {
        Report begin = MakeRequest(Command::kWriteBegin, 1, profile);
        // The staged flags matter for a device record: they name the macro parts that this record
        // expects to find waiting.
        Put(begin, TransferHeader{target, static_cast<uint16_t>(bytes.size()), staged});
        const Status begun = Send(begin, link).at(0).status;
        // A refused begin ends the transfer here, so the caller sees why it was refused and not a
        // later complaint about a missing transfer.
        if (begun != Status::kOk) return begun;
        for (size_t i = 0; i < ChunkCount(bytes.size()); ++i) {
            Report chunk = MakeRequest(Command::kWriteData, 2, profile);
            // Offsets go up in steps of the payload size of 56 bytes: a 968-byte record takes 17
            // full chunks and a last one of 16 bytes at offset 952.
            chunk.offset = static_cast<uint16_t>(i * kMaxPayload);
            SetPayload(chunk, ChunkAt(bytes, i));
            // Chunks get no reply, so trouble with one shows up only in the status of the commit.
            Send(chunk, link);
        }
        Report commit = MakeRequest(Command::kWriteCommit, 3, profile);
        Put(commit, TransferCheck{static_cast<uint16_t>(bytes.size()), Crc32(bytes)});
        return Send(commit, link).at(0).status;
    }
    Status Begin(Target target, uint8_t profile, uint16_t length) {
        Report begin = MakeRequest(Command::kWriteBegin, 1, profile);
        Put(begin, TransferHeader{target, length});
        return Send(begin).at(0).status;
    }
    void Chunk(uint8_t profile, uint16_t offset, std::span<const uint8_t> bytes) {
        Report chunk = MakeRequest(Command::kWriteData, 2, profile);
        chunk.offset = offset;
        SetPayload(chunk, bytes);
        EXPECT_TRUE(Send(chunk).empty()) << "chunks are not answered";
    }
    // Takes length and checksum as given, unlike Write, so a test can commit with values that do
    // not fit the data.
    Status Commit(uint8_t profile, uint16_t length, uint32_t crc) {
        Report commit = MakeRequest(Command::kWriteCommit, 3, profile);
        Put(commit, TransferCheck{length, crc});
        return Send(commit).at(0).status;
    }
    // A read of nothing: the host moved on, so what it staged becomes current.
    void MoveOn(LinkId link = 0) {
        Report read = MakeRequest(Command::kRead, 4, 0);
        // A length of 0 asks for no data, yet it still counts as the host going on to something
        // else.
        Put(read, TransferHeader{Target::kMacroBlock, 0});
        EXPECT_EQ(Send(read, link).at(0).status, Status::kOk);
    }
    uint64_t now_ms = 0;
    KeyboardMemory memory;
    Firmware firmware;
};

TEST(Firmware, RepliesEchoCommandSequenceAndProfile) {
    Keyboard kb;
    Report request = MakeRequest(Command::kSetProfile, 0x77, 2);
    const auto replies = kb.Send(request);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].command, Command::kSetProfile);
    EXPECT_EQ(replies[0].sequence, 0x77);
    EXPECT_EQ(replies[0].profile, 2);
    EXPECT_EQ(replies[0].status, Status::kOk);
    EXPECT_EQ(kb.memory.current_profile, 2);
}

// The limits probed are profile 4, where 0 to 3 exist, a device record one byte short of 968, a
// macro block of 6145 bytes and a GUI state of 5 bytes.
TEST(Firmware, RefusalsCarryTheirCodes) {
    Keyboard kb;
    EXPECT_EQ(kb.Send(MakeRequest(static_cast<Command>(0x55), 1, 0)).at(0).status, Status::kBadCommand);
    EXPECT_EQ(kb.Send(MakeRequest(Command::kSetProfile, 1, 4)).at(0).status, Status::kOutOfRange);
    EXPECT_EQ(kb.Begin(Target::kDeviceRecord, 0, 967), Status::kOutOfRange);
    EXPECT_EQ(kb.Begin(Target::kMacroBlock, 0, 6145), Status::kOutOfRange);
    EXPECT_EQ(kb.Begin(Target::kMacroBlock, 4, 10), Status::kOutOfRange);
    EXPECT_EQ(kb.Commit(0, 0, 0), Status::kIncomplete) << "commit without a transfer";
    Report gui = MakeRequest(Command::kSetGuiState, 1, 0);
    SetPayload(gui, std::vector<uint8_t>(5));
    EXPECT_EQ(kb.Send(gui).at(0).status, Status::kOutOfRange);
    // These raw bytes do not come from MakeRequest. The firmware must still answer, and takes the
    // sequence from byte 2 so the sender can match the refusal to its request.
    ReportBytes foreign{};
    foreign[0] = 0x09;
    foreign[1] = 0x10;
    foreign[2] = 9;
    const auto refusal = Decode(kb.firmware.Handle(foreign).at(0));
    EXPECT_EQ(refusal->status, Status::kBadCommand);
    EXPECT_EQ(refusal->sequence, 9);
}

TEST(Firmware, AppliesAWriteOnlyWhenWholeAndMatching) {
    const std::vector<uint8_t> old_index(55, 1), new_index(55, 2);
    struct Case {
        const char* what;
        bool send_second_chunk;
        uint32_t crc;
        Status expected;
    };
    // The second row flips one bit of the right checksum. The third sends 30 of 55 bytes with the
    // right checksum, and must be reported as incomplete, not as a bad check.
    const Case cases[] = {
        {"whole", true, Crc32(new_index), Status::kOk},
        {"wrong check", true, Crc32(new_index) ^ 0x100, Status::kBadCheck},
        {"missing chunk", false, Crc32(new_index), Status::kIncomplete},
    };
    for (const auto& c : cases) {
        Keyboard kb;
        std::copy(old_index.begin(), old_index.end(), kb.memory.profiles[0].macro_index.begin());
        ASSERT_EQ(kb.Begin(Target::kMacroIndex, 0, 55), Status::kOk);
        kb.Chunk(0, 0, std::span(new_index).first(30));
        if (c.send_second_chunk) kb.Chunk(0, 30, std::span(new_index).subspan(30));
        EXPECT_EQ(kb.Commit(0, 55, c.crc), c.expected) << c.what;
        // Even a good index is only staged after its commit. Without this step the first case
        // would still find the old bytes in memory.
        kb.MoveOn();
        const auto& held = kb.memory.profiles[0].macro_index;
        const auto& want = c.expected == Status::kOk ? new_index : old_index;
        EXPECT_TRUE(std::equal(want.begin(), want.end(), held.begin())) << c.what;
        EXPECT_EQ(kb.firmware.TakeMemoryChanged(), c.expected == Status::kOk) << c.what;
    }
}

// In both halves all 55 bytes arrive and the checksum fits, yet the commit fails. A chunk at
// offset 30 that comes first is not made good by the later one at 0, and a chunk for profile 1
// does not count towards a transfer for profile 0.
TEST(Firmware, ChunksOutOfOrderOrOfAnotherProfileSpoilTheTransfer) {
    const std::vector<uint8_t> data(55, 2);
    Keyboard reordered;
    ASSERT_EQ(reordered.Begin(Target::kMacroIndex, 0, 55), Status::kOk);
    reordered.Chunk(0, 30, std::span(data).subspan(30));
    reordered.Chunk(0, 0, std::span(data).first(30));
    EXPECT_EQ(reordered.Commit(0, 55, Crc32(data)), Status::kIncomplete);

    Keyboard mixed;
    ASSERT_EQ(mixed.Begin(Target::kMacroIndex, 0, 55), Status::kOk);
    mixed.Chunk(0, 0, std::span(data).first(30));
    mixed.Chunk(1, 30, std::span(data).subspan(30));
    EXPECT_EQ(mixed.Commit(0, 55, Crc32(data)), Status::kIncomplete);
    EXPECT_EQ(mixed.memory.profiles[0].macro_index[0], 0);
}

TEST(Firmware, StoringABlockKeepsTheKeyboardBusyForItsTime) {
    Keyboard kb;
    const std::vector<uint8_t> block(1100, 0x84);
    ASSERT_EQ(kb.Begin(Target::kMacroBlock, 0, 1100), Status::kOk);
    for (uint16_t offset = 0; offset < 1100; offset += 56)
        kb.Chunk(0, offset, std::span(block).subspan(offset, std::min<size_t>(56, 1100 - offset)));
    ASSERT_EQ(kb.Commit(0, 1100, Crc32(block)), Status::kOk);
    // The division drops the remainder: 1100 / 512 is 2, plus 1 is 3, times 250 gives 750 ms. The
    // clock has not moved since the commit, so the busy reply must name the full time.
    const uint64_t store_ms = (1100 / 512 + 1) * 250;

    const auto busy = kb.Send(MakeRequest(Command::kGetInfo, 5, 0)).at(0);
    EXPECT_EQ(busy.status, Status::kBusy);
    EXPECT_EQ(GetBusyRetryMs(busy), store_ms);
    Report hello = MakeRequest(Command::kHello, 6, 0);
    PutChannelKind(hello, ChannelKind::kCommand);
    EXPECT_EQ(kb.Send(hello).at(0).status, Status::kOk) << "hello is answered while storing";

    // Tests both sides of the limit: still busy at 749 ms, ready at exactly 750 ms.
    kb.now_ms = store_ms - 1;
    EXPECT_EQ(kb.Send(MakeRequest(Command::kGetInfo, 7, 0)).at(0).status, Status::kBusy);
    kb.now_ms = store_ms;
    EXPECT_EQ(kb.Send(MakeRequest(Command::kGetInfo, 8, 0)).at(0).status, Status::kOk);
}

TEST(Firmware, ReadStreamsTheCheckThenEveryChunk) {
    Keyboard kb;
    // Marks the last byte of the record, so the final check proves that the short last chunk
    // carries the end of the data.
    kb.memory.profiles[3].device_record[967] = 0x5A;
    Report read = MakeRequest(Command::kRead, 0x42, 3);
    Put(read, TransferHeader{Target::kDeviceRecord, 968});
    const auto replies = kb.Send(read);
    // One reply with length and checksum, then 18 chunks for 968 bytes, all for a single request.
    ASSERT_EQ(replies.size(), 1u + 18u);
    const auto check = GetTransferCheck(replies[0]);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->length, 968);
    EXPECT_EQ(check->crc, Crc32(kb.memory.profiles[3].device_record));
    EXPECT_EQ(replies[18].command, Command::kReadData);
    EXPECT_EQ(replies[18].sequence, 0x42);
    EXPECT_EQ(replies[18].offset, 17 * 56);
    EXPECT_EQ(replies[18].length, 968 - 17 * 56);
    EXPECT_EQ(replies[18].data().back(), 0x5A);
}

// The three writes of an apply against the keyboard, with one event between
// the macro writes and the device record that ends the apply.
struct Between {
    const char* what;
    std::function<void(Keyboard&)> event;
    bool applied;  // the record then makes block, index and record current together
};

// Found by GoogleTest through the argument's namespace, so a failing case is shown by its
// description and not as raw bytes.
void PrintTo(const Between& between, std::ostream* out) {
    *out << between.what;
}

// Sets up profile 2 with old contents and prepares a full set of new ones. The host under test
// uses link 1, and the events use link 2 for another host.
class AnApply : public ::testing::TestWithParam<Between> {
  protected:
    static constexpr LinkId kHost = 1;
    static constexpr uint8_t kBoth = kStagedBlock | kStagedIndex;

    // Old and new contents differ in all three parts, and the blocks also in length, 300 against
    // 500 bytes. A profile that mixed the two would therefore equal neither, and the comparison
    // would catch it.
    void SetUp() override {
        old_profile.device_record.fill(0x11);
        old_profile.macro_index.fill(0x22);
        old_profile.macro_block.assign(300, 0x33);
        kb.memory.profiles[2] = old_profile;
        std::copy(record.begin(), record.end(), new_profile.device_record.begin());
        std::copy(index.begin(), index.end(), new_profile.macro_index.begin());
        new_profile.macro_block = block;
    }

    const std::vector<uint8_t> block = std::vector<uint8_t>(500, 0x84);
    const std::vector<uint8_t> index = std::vector<uint8_t>(55, 0x20);
    const std::vector<uint8_t> record = std::vector<uint8_t>(968, 0x10);
    ProfileMemory old_profile, new_profile;
    Keyboard kb;
};

TEST_P(AnApply, IsTakenWholeOrNotAtAll) {
    const Between& between = GetParam();
    ASSERT_EQ(kb.Write(Target::kMacroBlock, 2, block, 0, kHost), Status::kOk);
    // Storing the 500-byte block takes 250 ms by the firmware's rule. Until then the index write
    // would be refused as busy.
    kb.now_ms += 10000;  // stored
    ASSERT_EQ(kb.Write(Target::kMacroIndex, 2, index, 0, kHost), Status::kOk);
    EXPECT_EQ(kb.memory.profiles[2], old_profile) << "macro writes wait for their record";
    EXPECT_FALSE(kb.firmware.TakeMemoryChanged());

    between.event(kb);
    // Reading the flag also clears it. Without this, a change written by the event would be
    // mistaken for one made by the record below.
    kb.firmware.TakeMemoryChanged();  // what another host wrote
    kb.now_ms += 10000;               // and stored
    // Names both macro parts. If either is no longer staged, the whole record is refused and the
    // old profile stays as it was.
    const Status ended = kb.Write(Target::kDeviceRecord, 2, record, kBoth, kHost);
    EXPECT_EQ(ended, between.applied ? Status::kOk : Status::kNotStaged) << between.what;
    EXPECT_EQ(kb.memory.profiles[2], between.applied ? new_profile : old_profile) << between.what;
    EXPECT_EQ(kb.firmware.TakeMemoryChanged(), between.applied) << between.what;
    kb.MoveOn();
    EXPECT_EQ(kb.memory.profiles[2], between.applied ? new_profile : old_profile)
        << between.what << ": nothing is left staged for a read to commit";
}

// A greeting ends the sender's own unfinished apply but leaves another host's alone, so the cases
// below send it on both links.
Report Hello() {
    Report hello = MakeRequest(Command::kHello, 9, 0);
    PutChannelKind(hello, ChannelKind::kCommand);
    return hello;
}

// The staged parts are lost when their own host disconnects, greets again or discards, when the
// keyboard is pulled, or when another host writes, even to profile 0 while the apply is for
// profile 2. Another host that only reads, greets or disconnects does not disturb them.
INSTANTIATE_TEST_SUITE_P(
    Events, AnApply,
    ::testing::Values(
        Between{"nothing", [](Keyboard&) {}, true},
        Between{"the host's link closes", [](Keyboard& kb) { kb.firmware.LinkClosed(1); }, false},
        Between{"the keyboard is pulled", [](Keyboard& kb) { kb.firmware.DropTransfer(); }, false},
        Between{"the host greets the keyboard again", [](Keyboard& kb) { kb.Send(Hello(), 1); }, false},
        Between{"the host gives the apply up",
                [](Keyboard& kb) { kb.Send(MakeRequest(Command::kDiscard, 9, 0), 1); }, false},
        Between{"another host starts an apply",
                [](Keyboard& kb) { kb.Write(Target::kMacroBlock, 0, std::vector<uint8_t>(3, 1), 0, 2); },
                false},
        Between{"another host writes a record without macros",
                [](Keyboard& kb) { kb.Write(Target::kDeviceRecord, 0, std::vector<uint8_t>(968, 1), 0, 2); },
                false},
        Between{"another host closes its link", [](Keyboard& kb) { kb.firmware.LinkClosed(2); }, true},
        Between{"another host reads", [](Keyboard& kb) { kb.MoveOn(2); }, true},
        Between{"another host greets the keyboard", [](Keyboard& kb) { kb.Send(Hello(), 2); }, true}));

TEST(Firmware, ARecordNamingPartsThatNeverArrivedIsRefused) {
    Keyboard kb;
    kb.memory.profiles[1].macro_block = {7, 7, 7};
    ASSERT_EQ(kb.Write(Target::kMacroBlock, 1, std::vector<uint8_t>(6, 0x84)), Status::kOk);
    kb.now_ms += 10000;
    // The index went missing: the new block must not be played through the old index.
    EXPECT_EQ(kb.Write(Target::kDeviceRecord, 1, std::vector<uint8_t>(968, 5), kStagedBlock | kStagedIndex),
              Status::kNotStaged);
    // After the refusal the staged block must be gone. If it were merely left waiting, this read
    // would make it current and replace the 7, 7, 7 checked below.
    kb.MoveOn();
    EXPECT_EQ(kb.memory.profiles[1].macro_block, (std::vector<uint8_t>{7, 7, 7}));
    EXPECT_EQ(kb.memory.profiles[1].device_record[0], 0);
}

// Two different requests count as moving on, a profile switch for the block and an empty read for
// the index. Neither write is followed by a device record.
TEST(Firmware, AMacroWriteWithoutARecordBecomesCurrentWhenItsHostMovesOn) {
    Keyboard kb;
    ASSERT_EQ(kb.Write(Target::kMacroBlock, 3, std::vector<uint8_t>(9, 0x84)), Status::kOk);
    EXPECT_TRUE(kb.memory.profiles[3].macro_block.empty());
    // Lets the 9-byte block finish storing; before that the profile switch would be answered as
    // busy and would not be accepted.
    kb.now_ms += 10000;
    EXPECT_EQ(kb.Send(MakeRequest(Command::kSetProfile, 5, 3)).at(0).status, Status::kOk);
    EXPECT_EQ(kb.memory.profiles[3].macro_block, std::vector<uint8_t>(9, 0x84));

    ASSERT_EQ(kb.Write(Target::kMacroIndex, 0, std::vector<uint8_t>(55, 4)), Status::kOk);
    kb.MoveOn();
    EXPECT_EQ(kb.memory.profiles[0].macro_index[54], 4);
}

}  // namespace
}  // namespace talvern::emulator
