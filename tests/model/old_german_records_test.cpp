// Profile records saved while the German layout still moved codes between
// keys: read the way the keyboard was told then.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "model/key_assignment.h"
#include "model/profile_encoder.h"
#include "model/relabelling.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using testing::FreshConfiguration;
using testing::SimpleKind;
using testing::SingleKey;

// The key table as the German layout had it: slot 50 "#" with usage 0x32
// and virtual-key code 0x4D, 43 and 75 with each other's codes.
KeyTable OldGermanTable() {
    KeyTable table = ShippedKeyTable();
    RelabelForLayout(table, kLayoutGerman);
    table[50].usage = 0x32;
    table[50].virtualKey = 0x4D;
    std::swap(table[43].usage, table[75].usage);
    std::swap(table[43].virtualKey, table[75].virtualKey);
    table[114] = KeyTableEntry{};
    return table;
}

// What the keyboard got from such a record: usage -> entry.
std::unique_ptr<ProfileRecord> OldGermanRecord() {
    const KeyTable old = OldGermanTable();
    auto record = std::make_unique<ProfileRecord>();
    for (int slot = 0; slot < kSlotCount; ++slot) record->keys[slot] = SimpleKind(slot, kKindDefault, old);
    record->keys[114] = KeyRecord{};
    record->keys[114].slot = 114;  // reading the keyboard back set the empty slot's byte
    record->keys[50] = SimpleKind(50, kKindDisabled, old);       // "#" disabled
    record->keys[58] = SingleKey(58, 43, kModLeftCtrl, old);     // A: Ctrl and the key named "Z"
    record->keys[59] = SingleKey(59, 50, 0, old);                // S: "#"
    record->keys[60] = SimpleKind(60, kKindLaunchProgram, old);  // D launches
    return record;
}

TEST(OldGermanRecords, AreReadAsTheKeyboardWasToldThen) {
    auto record = OldGermanRecord();
    ASSERT_TRUE(ReadOldGermanLayoutRecord(*record));
    const KeyTable table = ShippedKeyTable();
    EXPECT_EQ(record->keys[114].kind, kKindDisabled) << "the assignment of the key beside Enter";
    EXPECT_EQ(record->keys[114].slot, 114);
    EXPECT_EQ(record->keys[50].kind, kKindDefault);
    EXPECT_EQ(record->keys[50].slot, 50);
    // A combination names the key whose usage it sends.
    EXPECT_EQ(KeyCombinationOf(record->keys[58]), CombinationWith(table, 75, kModLeftCtrl));
    EXPECT_EQ(KeyCombinationOf(record->keys[59]), CombinationWith(table, 114, 0));
    EXPECT_EQ(DefaultKeyOf(record->keys[43]), DefaultKeyFor(table, 43)) << "own codes as they are now";
    EXPECT_EQ(record->keys[60].kind, kKindLaunchProgram);

    auto data = FreshConfiguration();
    data->profiles[0] = *record;
    EncodeProfile(*data, 0);
    const auto entry = [&](int usage) { return data->deviceRecords[0].entries[usage].bytes; };
    EXPECT_EQ(entry(0x32)[0], kEntryDisabled);
    EXPECT_EQ(entry(0x31)[0], 0);
    EXPECT_EQ(entry(0x04)[1], kUsageLeftCtrl);
    EXPECT_EQ(entry(0x04)[2], 0x1D) << "the usage it always sent";
    EXPECT_EQ(entry(0x16)[1], 0x32);

    EXPECT_FALSE(ReadOldGermanLayoutRecord(*record)) << "once read, a record is a record of now";
}

TEST(OldGermanRecords, OtherRecordsStayAsTheyAre) {
    const KeyTable table = ShippedKeyTable();
    auto current = std::make_unique<ProfileRecord>();
    for (int slot = 0; slot < kSlotCount; ++slot) current->keys[slot] = SimpleKind(slot, kKindDefault, table);
    current->keys[115] = KeyRecord{};
    auto us = std::make_unique<ProfileRecord>(*current);
    us->keys[114] = KeyRecord{};  // written before slot 114 had a key, in the US layout
    us->keys[50] = SimpleKind(50, kKindDisabled, table);
    auto taken = OldGermanRecord();
    taken->keys[114] = SimpleKind(114, kKindDisabled, table);  // slot 114 in use: a record of now
    auto zero = std::make_unique<ProfileRecord>();
    for (ProfileRecord* record : {current.get(), us.get(), taken.get(), zero.get()}) {
        const auto before = std::make_unique<ProfileRecord>(*record);
        EXPECT_FALSE(ReadOldGermanLayoutRecord(*record));
        EXPECT_EQ(std::memcmp(before.get(), record, sizeof(ProfileRecord)), 0);
    }
}

}  // namespace
}  // namespace corvane
