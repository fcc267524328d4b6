/*
 * Round-trips part assignments through INI-style text and shows that a malformed line costs only
 * its own part its macro.
 */
#include "storage/part_assignment_list.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(PartAssignmentList, AssignmentsComeBackAsWrittenAndTheRestOfTheFileStays) {
    KeptPartAssignments parts;
    parts[0] = {1, 1, 1, u"intro"};
    // The comma and equals sign in the name must survive, so only the first three commas separate
    // fields.
    parts[23] = {16, 2, 99, u"boss, final = 2"};
    const std::u16string text = ComposePartAssignments(u"[other]\r\nkeep=1\r\n", parts);
    EXPECT_NE(text.find(u"keep=1"), std::u16string::npos);
    EXPECT_EQ(ReadPartAssignments(text), parts);
}

TEST(PartAssignmentList, ValuesOutOfRangeOrMalformedLeaveTheirPartWithoutAMacro) {
    // Together with the accepted 16, 99 and 0, these lines pin the limits: 17, 5 and 100 are each
    // one too many.
    const std::u16string text =
        u"[parts]\r\npart_01=0,1,1,none\r\npart_02=17,1,1,high\r\npart_03=2,5,1,mode\r\n"
        u"part_04=2,1,100,count\r\npart_05=2,x,1,letter\r\npart_06=2,1\r\npart_07=3,4,0,good\r\n";
    const KeptPartAssignments parts = ReadPartAssignments(text);
    for (int part = 0; part < 6; ++part) EXPECT_EQ(parts[part], KeptPartAssignment{}) << part;
    EXPECT_EQ(parts[6], (KeptPartAssignment{3, 4, 0, u"good"}));
}

}  // namespace
}  // namespace corvane
