#include <gtest/gtest.h>

#include <string_view>

#include "chunk_assembler.h"
#include "crc32.h"
#include "messages.h"

namespace talvern {
namespace {

TEST(Crc32, MatchesTheStandardCheckValue) {
    constexpr std::string_view text = "123456789";
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EXPECT_EQ(Crc32(bytes), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
}

TEST(Report, HeaderFieldsSitAtTheirDocumentedOffsets) {
    // The second and third arguments land in bytes 2 and 4. Byte 3 holds the status, byte 5 the
    // payload length, bytes 6 and 7 the offset with its low byte first, and the payload starts at
    // byte 8.
    Report report = MakeRequest(Command::kWriteData, 0x5A, 3);
    report.status = Status::kBadCheck;
    report.offset = 0x1234;
    const uint8_t payload[2] = {0xAA, 0xBB};
    SetPayload(report, payload);
    const ReportBytes bytes = Encode(report);
    EXPECT_EQ(bytes[0], 0x07);
    EXPECT_EQ(bytes[1], 0x11);
    EXPECT_EQ(bytes[2], 0x5A);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes[5], 2);
    EXPECT_EQ(bytes[6], 0x34);
    EXPECT_EQ(bytes[7], 0x12);
    EXPECT_EQ(bytes[8], 0xAA);
    EXPECT_EQ(bytes[9], 0xBB);
    const auto back = Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->offset, 0x1234);
    EXPECT_EQ(back->data().size(), 2u);
}

TEST(Report, DecodeRefusesForeignOrOverlongReports) {
    ReportBytes bytes = Encode(MakeRequest(Command::kHello, 1, 0));
    ReportBytes wrong_id = bytes;
    wrong_id[0] = 0x09;
    EXPECT_FALSE(Decode(wrong_id));
    ReportBytes too_long = bytes;
    // A 64-byte report less its 8 header bytes leaves 56 for the payload, so 57 is the first
    // length that cannot be true.
    too_long[5] = 57;
    EXPECT_FALSE(Decode(too_long));
    EXPECT_FALSE(Decode(std::span<const uint8_t>(bytes).first(63)));
    EXPECT_TRUE(Decode(bytes));
}

TEST(Report, LengthLimitsPerTarget) {
    struct Case {
        Target target;
        size_t length;
        bool fits;
    };
    // The cases sit on either side of each limit. A device record one byte short of 968 is
    // refused, while a macro block may be anything from empty to 6144 bytes.
    const Case cases[] = {
        {Target::kDeviceRecord, 968, true}, {Target::kDeviceRecord, 967, false},
        {Target::kMacroIndex, 55, true},    {Target::kMacroIndex, 56, false},
        {Target::kMacroBlock, 0, true},     {Target::kMacroBlock, 6144, true},
        {Target::kMacroBlock, 6145, false},
    };
    for (const auto& c : cases) EXPECT_EQ(LengthFits(c.target, c.length), c.fits) << c.length;
}

TEST(Messages, TransferHeaderRefusesUnknownTargetAndShortPayload) {
    Report report = MakeRequest(Command::kRead, 1, 0);
    Put(report, TransferHeader{Target::kMacroBlock, 6144});
    const auto header = GetTransferHeader(report);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->target, Target::kMacroBlock);
    EXPECT_EQ(header->length, 6144);

    // The target is the first payload byte, and 9 stands for none of the known targets.
    report.payload[0] = 9;
    EXPECT_FALSE(GetTransferHeader(report));
    report.payload[0] = 3;
    // A length such as 6144 needs two bytes besides the target, so a two-byte payload cannot hold
    // the header.
    report.length = 2;
    EXPECT_FALSE(GetTransferHeader(report));
}

TEST(ChunkAssembler, AcceptsChunksInOrderOnly) {
    // 120 bytes make chunks of 56, 56 and 8, starting at offsets 0, 56 and 112.
    const std::vector<uint8_t> data(120, 7);
    ChunkAssembler in_order(data.size());
    EXPECT_TRUE(in_order.Accept(0, ChunkAt(data, 0)));
    EXPECT_TRUE(in_order.Accept(56, ChunkAt(data, 1)));
    EXPECT_TRUE(in_order.Accept(112, ChunkAt(data, 2)));
    EXPECT_TRUE(in_order.CompleteAndMatches(Crc32(data)));
    // Having every byte is not enough: a checksum that differs in one bit still fails the
    // transfer.
    EXPECT_FALSE(in_order.CompleteAndMatches(Crc32(data) ^ 1));

    ChunkAssembler skipped(data.size());
    EXPECT_TRUE(skipped.Accept(0, ChunkAt(data, 0)));
    EXPECT_FALSE(skipped.Accept(112, ChunkAt(data, 2)));
    EXPECT_FALSE(skipped.Accept(56, ChunkAt(data, 1))) << "a broken transfer stays broken";
    EXPECT_FALSE(skipped.complete());

    ChunkAssembler overlong(10);
    // The chunk brings 56 bytes to a transfer announced as 10, so it is refused although its
    // offset is right.
    EXPECT_FALSE(overlong.Accept(0, ChunkAt(data, 0)));
}

TEST(ChunkAssembler, ChunkCountsAtTheBoundaries) {
    EXPECT_EQ(ChunkCount(0), 0u);
    EXPECT_EQ(ChunkCount(1), 1u);
    EXPECT_EQ(ChunkCount(56), 1u);
    EXPECT_EQ(ChunkCount(57), 2u);
    // 17 full chunks cover 952 bytes and the other 16 need an eighteenth. Likewise 109 chunks
    // cover 6104 of the 6144 bytes below, and the last 40 make it 110.
    EXPECT_EQ(ChunkCount(968), 18u);
    EXPECT_EQ(ChunkCount(6144), 110u);
    const std::vector<uint8_t> data(57, 1);
    EXPECT_EQ(ChunkAt(data, 1).size(), 1u);
    // An index past the last chunk gives an empty span.
    EXPECT_TRUE(ChunkAt(data, 2).empty());
}

}  // namespace
}  // namespace talvern
