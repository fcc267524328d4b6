#include "model/byte_io.h"

#include <array>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ByteReader, ReadsBothByteOrders) {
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
    out.U16Be(0x1800);
    out.U16Le(0x1800);
    out.U16Le(0xFFFF);  // no room
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(bytes, (std::array<uint8_t, 5>{0x18, 0x00, 0x00, 0x18, 0x00}));
}

}  // namespace
}  // namespace corvane
