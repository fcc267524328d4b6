/*
 * Checks how the bytes of one macro file become a macro in the working set, and how the list of
 * names is rebuilt from a set. AddMacroFromFileBytes puts the macro in the slot whose index is the
 * number of names already in the combo, then adds its name there, so the two must stay in step.
 * Fake views stand in for the combo and the step list, and macros are compared through their
 * images, byte for byte. Refusals must leave both the names and the set as they were.
 */
#include "storage/macro_file_contents.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bytes/byte_io.h"
#include "model/text_field.h"
#include "model_fixture.h"
#include "storage/macro_names.h"
#include "tests/support/fake_macro_views.h"

namespace corvane {
namespace {

using corvane::testing::DelayStep;
using corvane::testing::KeyStep;
using corvane::testing::MakeMacro;
using test::FakeMacroNameList;
using test::FakeMacroStepRows;

std::vector<uint8_t> ImageOf(const MacroRecord& macro) {
    std::vector<uint8_t> bytes(kMacroImageSize);
    ByteWriter writer(bytes);
    WriteMacroImage(writer, macro);
    return bytes;
}

class MacroFileContents : public ::testing::Test {
  protected:
    std::unique_ptr<MacroSet> set = std::make_unique<MacroSet>();
    FakeMacroNameList names;
};

TEST_F(MacroFileContents, AWholeFileJoinsTheSetAtTheComboCount) {
    // Two names are already listed, so the new macro must land in slot 2, and slot 0 must stay
    // blank although the combo has a name for it.
    names.items = {u"X", u"Y"};
    const MacroRecord macro = MakeMacro(u"A", {KeyStep(58, kKeyDown), DelayStep(30), KeyStep(58, kKeyUp)});
    EXPECT_EQ(AddMacroFromFileBytes(ImageOf(macro), names, *set), MacroFileRead::kAdded);
    EXPECT_EQ(names.items, (std::vector<std::u16string>{u"X", u"Y", u"A"}));
    EXPECT_EQ(ImageOf((*set)[2]), ImageOf(macro));
    EXPECT_EQ(ImageOf((*set)[0]), ImageOf(MacroRecord{}));
}

TEST_F(MacroFileContents, AHundredByteFileLeavesTheRestZero) {
    std::vector<uint8_t> bytes = ImageOf(MakeMacro(u"short", {KeyStep(58, kKeyDown)}));
    // The name "short" takes the first 10 bytes and survives the cut, while the step count and the
    // steps lie past byte 100. Slot 0 holds an older macro, whose steps must not show through
    // where the file ends.
    bytes.resize(100);
    (*set)[0] = MakeMacro(u"old", {KeyStep(1, kKeyDown), KeyStep(1, kKeyUp)});
    EXPECT_EQ(AddMacroFromFileBytes(bytes, names, *set), MacroFileRead::kAdded);
    EXPECT_EQ(TextOf((*set)[0].name), u"short");
    EXPECT_EQ((*set)[0].stepCount, 0);
    std::vector<uint8_t> expected(kMacroImageSize, 0);
    std::copy(bytes.begin(), bytes.end(), expected.begin());
    EXPECT_EQ(ImageOf((*set)[0]), expected);
}

TEST_F(MacroFileContents, AnEmptyFileAddsNothing) {
    EXPECT_EQ(AddMacroFromFileBytes({}, names, *set), MacroFileRead::kEmpty);
    EXPECT_TRUE(names.items.empty());
}

// The combo is walked once from the front, and the name gets an asterisk at each match. With A and
// *A listed, A matches the first and becomes *A, which matches the second and becomes **A. With *A
// before A, only the second item matches, and the combo ends up holding *A twice.
TEST_F(MacroFileContents, DuplicateNamesGetAnAsteriskPerMatch) {
    struct Case {
        std::vector<std::u16string> combo;
        std::u16string added;
    };
    const Case cases[] = {
        {{u"A"}, u"*A"},        {{u"A", u"*A"}, u"**A"},
        {{u"*A", u"A"}, u"*A"},  // items before a match are not compared again
        {{u"a"}, u"A"},          // case matters
        {{u"B"}, u"A"},
    };
    for (const Case& c : cases) {
        FakeMacroNameList combo(c.combo);
        EXPECT_EQ(AddMacroFromFileBytes(ImageOf(MakeMacro(u"A", {})), combo, *set), MacroFileRead::kAdded);
        EXPECT_EQ(combo.items.back(), c.added);
        // The set is shared by the cases, but the slot depends only on the combo's length, so what
        // an earlier case left does no harm.
        EXPECT_EQ(TextOf((*set)[c.combo.size()].name), c.added);
    }
}

TEST_F(MacroFileContents, APrefixedNameIsCutTo259Units) {
    const std::u16string full(259, u'm');
    names.items = {full};
    // The asterisk would make 260 units, and the field holds 259 and a terminator. So the last m
    // is dropped, leaving the asterisk and 258 of them.
    EXPECT_EQ(AddMacroFromFileBytes(ImageOf(MakeMacro(full, {})), names, *set), MacroFileRead::kAdded);
    std::u16string expected(259, u'm');
    expected[0] = u'*';
    EXPECT_EQ(names.items.back(), expected);
}

TEST_F(MacroFileContents, ANameWithoutTerminatorEndsInsideItsField) {
    std::vector<uint8_t> bytes(kMacroImageSize, 0);
    // Filling each second byte of the first 520 gives 260 units of z, the whole field with no zero
    // in it. The last unit has to give way to the terminator, so 259 remain.
    for (std::size_t i = 0; i < 520; i += 2) bytes[i] = 'z';
    EXPECT_EQ(AddMacroFromFileBytes(bytes, names, *set), MacroFileRead::kAdded);
    EXPECT_EQ(names.items.back(), std::u16string(259, u'z'));
}

// The name inside the file is judged before anything is added: a name with an asterisk of its own
// is refused here, while the asterisks added for duplicates are allowed.
TEST_F(MacroFileContents, ANameNoSaveCouldWriteIsRefused) {
    names.items = {u"X"};
    for (const std::u16string name : {u"*B", u"**", u"", u"a?b", u"dir\\B", u"CON", u"ends."}) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        EXPECT_EQ(AddMacroFromFileBytes(ImageOf(MakeMacro(name, {KeyStep(58, kKeyDown)})), names, *set),
                  MacroFileRead::kUnsavableName);
        EXPECT_EQ(names.items, (std::vector<std::u16string>{u"X"}));
        EXPECT_EQ(ImageOf((*set)[1]), ImageOf(MacroRecord{}));
    }
}

TEST_F(MacroFileContents, AFullSetTakesNoMore) {
    // The names are single letters that differ from each other and from "extra", so a full set is
    // the only ground for refusing.
    for (int i = 0; i < kMacrosPerSet; ++i)
        names.items.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    EXPECT_EQ(AddMacroFromFileBytes(ImageOf(MakeMacro(u"extra", {})), names, *set), MacroFileRead::kSetFull);
    EXPECT_EQ(names.Count(), kMacrosPerSet);
}

TEST(RefreshMacroNames, ListsNamedSlotsInOrderAndCountsThem) {
    auto set = std::make_unique<MacroSet>();
    (*set)[1] = MakeMacro(u"B", {});
    (*set)[4] = MakeMacro(u"E", {});
    (*set)[15] = MakeMacro(u"P", {});
    FakeMacroNameList names({u"stale"});
    FakeMacroStepRows steps;
    int current = 7;
    RefreshMacroNames(&names, &steps, *set, current);
    EXPECT_EQ(names.items, (std::vector<std::u16string>{u"B", u"E", u"P"}));
    // The third value returned is the number of names found, 3 here, and not the index of a slot.
    // The 7 it held before plays no part.
    EXPECT_EQ(current, 3);
    EXPECT_EQ(steps.removals, 1);
    EXPECT_EQ(steps.invalidations, 1);
}

TEST(RefreshMacroNames, WithoutAStepListNothingHappens) {
    auto set = std::make_unique<MacroSet>();
    (*set)[0] = MakeMacro(u"A", {});
    FakeMacroNameList names({u"stale"});
    int current = 7;
    // With a null step list the call returns before it clears the names or sets the count, so
    // "stale" and 7 both remain.
    RefreshMacroNames(&names, nullptr, *set, current);
    EXPECT_EQ(names.items, (std::vector<std::u16string>{u"stale"}));
    EXPECT_EQ(current, 7);
}

}  // namespace
}  // namespace corvane
