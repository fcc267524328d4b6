/*
 * Checks that byte readers and writers handle a value whole or not at all, in either byte order. A
 * request that does not fit moves no bytes, leaves the position where it was and clears ok(). For
 * a reader the failure lasts: later reads give zero even where bytes remain.
 */
#include "bytes/byte_io.h"

#include <array>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ByteReader, ReadsBothByteOrders) {
    // The first two pairs hold 0x1234 in opposite orders, and the last four bytes hold 0x12345678
    // with the low byte first.
    const std::array<uint8_t, 8> bytes{0x34, 0x12, 0x12, 0x34, 0x78, 0x56, 0x34, 0x12};
    ByteReader in(bytes);
    EXPECT_EQ(in.U16Le(), 0x1234);
    EXPECT_EQ(in.U16Be(), 0x1234);
    EXPECT_EQ(in.U32Le(), 0x12345678u);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(ByteReader, ReadPastTheEndYieldsZeroAndStaysFailed) {
    const std::array<uint8_t, 3> bytes{1, 2, 3};
    ByteReader in(bytes);
    EXPECT_EQ(in.U16Le(), 0x0201);
    EXPECT_EQ(in.U16Le(), 0);  // one byte left: refused whole
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(in.U8(), 0);  // the byte that is there is not handed out after a failure
    EXPECT_EQ(in.position(), 2u);
}

TEST(ByteWriter, WritesBothByteOrdersAndRefusesOverflow) {
    std::array<uint8_t, 5> bytes{};
    ByteWriter out(bytes);
    // The same value in both orders gives 18 00 and then 00 18. One byte of room is left, so the
    // third value is refused and the last byte stays 0.
    out.U16Be(0x1800);
    out.U16Le(0x1800);
    out.U16Le(0xFFFF);  // no room
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(bytes, (std::array<uint8_t, 5>{0x18, 0x00, 0x00, 0x18, 0x00}));
}

TEST(ByteIo, OverrunClearsOkAndReadsZero) {
    const uint8_t bytes[3] = {0x34, 0x12, 0x56};
    ByteReader r(bytes);
    EXPECT_EQ(r.U16Le(), 0x1234);
    EXPECT_EQ(r.U16Le(), 0);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.U8(), 0) << "a failed reader stays failed";

    uint8_t out[3] = {};
    ByteWriter w(out);
    w.U16Le(0xBEEF);
    w.U16Le(0x1111);
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(out[0], 0xEF);
    EXPECT_EQ(out[2], 0) << "nothing written past the end";
}

TEST(ByteIo, ByteRunsAndWideValuesAreTakenWholeOrNotAtAll) {
    const std::array<uint8_t, 5> bytes{1, 2, 3, 4, 5};
    ByteReader in(bytes);
    std::array<uint8_t, 2> run{};
    in.Bytes(run);
    EXPECT_EQ(run, (std::array<uint8_t, 2>{1, 2}));
    EXPECT_EQ(in.U32Le(), 0u);  // three bytes left: none handed out
    EXPECT_EQ(in.position(), 2u);
    // Filled with nines so that zeros afterwards prove the failed read cleared the target and did
    // not just leave it alone.
    std::array<uint8_t, 2> after{9, 9};
    in.Bytes(after);
    EXPECT_EQ(after, (std::array<uint8_t, 2>{0, 0})) << "a failed run reads as zeros";

    std::array<uint8_t, 5> image{};
    ByteWriter out(image);
    const std::array<uint8_t, 2> head{0xAA, 0xBB};
    out.Bytes(head);
    out.U32Le(0x11223344);  // three bytes of room: none written
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.position(), 2u);
    EXPECT_EQ(image, (std::array<uint8_t, 5>{0xAA, 0xBB, 0, 0, 0}));
}

}  // namespace
}  // namespace corvane
