// The page-by-page copy of the configuration records.
#include "model/changed_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace corvane {
namespace {

struct Record {
    std::array<uint8_t, 3 * 4096 + 100> bytes;
};

TEST(ChangedPagesTest, GivesTheSameBytesAsAnAssignmentWhateverTheAlignment) {
    // Offsets put the page boundaries at every kind of place in the record.
    for (const std::size_t offset : {0u, 1u, 7u, 4095u, 4096u, 2000u}) {
        std::vector<std::byte> backing(sizeof(Record) + 8192);
        std::vector<std::byte> source(sizeof(Record));
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<std::byte>((i % 5000 == 17 || i > 12000) ? i * 7 + 1 : 0);
        const std::span<std::byte> to(backing.data() + offset, sizeof(Record));
        for (std::size_t i = 0; i < to.size(); ++i) to[i] = static_cast<std::byte>(i % 3 == 0 ? 9 : 0);
        CopyChangedPages(to, source);
        EXPECT_TRUE(std::equal(to.begin(), to.end(), source.begin())) << "offset " << offset;
        // Nothing around the destination is touched.
        for (std::size_t i = 0; i < offset; ++i) ASSERT_EQ(backing[i], std::byte{0});
        for (std::size_t i = offset + sizeof(Record); i < backing.size(); ++i)
            ASSERT_EQ(backing[i], std::byte{0});
    }
}

TEST(ChangedPagesTest, RecordsOfAnyContentCopyWhole) {
    Record to{}, from{};
    from.bytes.front() = 1;
    from.bytes[4096] = 2;
    from.bytes.back() = 3;
    CopyChangedPages(to, from);
    EXPECT_EQ(to.bytes, from.bytes);
    // Back to empty: the changed pages are written with zeros again.
    const Record empty{};
    CopyChangedPages(to, empty);
    EXPECT_EQ(to.bytes, empty.bytes);
}

}  // namespace
}  // namespace corvane
