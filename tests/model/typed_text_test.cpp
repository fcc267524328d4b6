#include "model/typed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/keyboard_layout.h"
#include "model/macro_balance.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using corvane::testing::DelayStep;
using corvane::testing::KeyStep;
using corvane::testing::MakeMacro;

constexpr int kRoom = kMacroStepCapacity;
constexpr uint8_t kSlotQ = 38, kSlotE = 40, kSlotY = 43, kSlotA = 58, kSlotZ = 75, kSlot2 = 18,
                  kSlotMinus = 27;
constexpr uint8_t kSlotSemicolon = 67, kSlotSpace = 93, kSlotEnter = 69, kSlotLess = 108, kSlotYen = 111;

// The key steps of one character: modifiers down, key down and up, modifiers up.
std::vector<MacroStep> Press(uint8_t slot, uint8_t modifiers = 0) {
    std::vector<MacroStep> steps;
    if (modifiers & kTypedShift) steps.push_back(KeyStep(kShiftSlot, kKeyDown));
    if (modifiers & kTypedAltGr) steps.push_back(KeyStep(kAltGrSlot, kKeyDown));
    steps.push_back(KeyStep(slot, kKeyDown));
    steps.push_back(KeyStep(slot, kKeyUp));
    if (modifiers & kTypedAltGr) steps.push_back(KeyStep(kAltGrSlot, kKeyUp));
    if (modifiers & kTypedShift) steps.push_back(KeyStep(kShiftSlot, kKeyUp));
    return steps;
}

std::vector<MacroStep> Join(std::initializer_list<std::vector<MacroStep>> parts) {
    std::vector<MacroStep> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string Describe(const std::vector<MacroStep>& steps) {
    std::string text;
    for (const MacroStep& s : steps)
        text += std::to_string(s.kind) + ":" + std::to_string(s.value) + (s.direction ? "v " : "^ ");
    return text;
}

struct TypingCase {
    const char* what;
    LayoutGroup layout;
    std::u16string text;
    std::vector<MacroStep> steps;
};

TEST(TypeText, EachLayoutTypesItsCharactersWithTheirModifiersAndTheTextComesBack) {
    const TypingCase cases[] = {
        {"US letter and shifted letter", kLayoutUs, u"aA", Join({Press(kSlotA), Press(kSlotA, kTypedShift)})},
        {"US digit and shifted symbol", kLayoutUs, u"2@", Join({Press(kSlot2), Press(kSlot2, kTypedShift)})},
        {"US punctuation, space, line break", kLayoutUs, u"; :\n",
         Join({Press(kSlotSemicolon), Press(kSlotSpace), Press(kSlotSemicolon, kTypedShift),
               Press(kSlotEnter)})},
        {"US y and z where they are printed", kLayoutUs, u"yz", Join({Press(kSlotY), Press(kSlotZ)})},
        {"German y and z swapped", kLayoutGerman, u"yz", Join({Press(kSlotZ), Press(kSlotY)})},
        {"German shifted digit", kLayoutGerman, u"\"", Press(kSlot2, kTypedShift)},
        {"German AltGr symbols", kLayoutGerman, u"@€",
         Join({Press(kSlotQ, kTypedAltGr), Press(kSlotE, kTypedAltGr)})},
        {"German umlaut and sharp s", kLayoutGerman, u"öß", Join({Press(kSlotSemicolon), Press(kSlotMinus)})},
        {"German key beside left Shift", kLayoutGerman, u"<>|",
         Join({Press(kSlotLess), Press(kSlotLess, kTypedShift), Press(kSlotLess, kTypedAltGr)})},
        {"German # beside Enter", kLayoutGerman, u"#'", Join({Press(114), Press(114, kTypedShift)})},
        {"Japanese shifted digit", kLayoutJapanese, u"\"", Press(kSlot2, kTypedShift)},
        {"Japanese at sign without Shift", kLayoutJapanese, u"@", Press(48)},
        {"Japanese yen key", kLayoutJapanese, u"\\|", Join({Press(kSlotYen), Press(kSlotYen, kTypedShift)})},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TypedText typed = TypeText(c.text, c.layout, 0, kRoom);
        ASSERT_EQ(typed.status, TypedTextStatus::kTyped);
        EXPECT_EQ(Describe(typed.steps), Describe(c.steps));
        const TypedBack back = TextTypedBy(typed.steps, c.layout);
        EXPECT_TRUE(back.ok);
        EXPECT_EQ(back.text, c.text);
        EXPECT_TRUE(KeysLeftDown(MakeMacro(u"t", typed.steps)).empty());
    }
}

TEST(TypeText, ACharacterALayoutCannotTypeIsNamedAndNothingIsTyped) {
    const struct {
        LayoutGroup layout;
        std::u16string text;
        std::u16string untypable;
    } cases[] = {
        {kLayoutUs, u"caf\u00e9 \u00e9t\u00e9", u"\u00e9"},  // é on a US host
        {kLayoutUs, u"\u00fc\u20ac", u"\u00fc\u20ac"},       // ü and € are German keys
        {kLayoutGerman, u"a^b", u"^"},                       // a dead key types nothing by itself
        {kLayoutJapanese, u"\u3042", u"\u3042"},             // kana need the input method
        {kLayoutUs, u"\u00e4\u00f6", u"\u00e4\u00f6"},
    };
    for (const auto& c : cases) {
        const TypedText typed = TypeText(c.text, c.layout, 50, kRoom);
        EXPECT_EQ(typed.status, TypedTextStatus::kCharacterUntypable);
        EXPECT_EQ(typed.untypable, c.untypable);
        EXPECT_TRUE(typed.steps.empty());
    }
    EXPECT_EQ(TypeText(u"", kLayoutUs, 0, kRoom).status, TypedTextStatus::kEmpty);
}

TEST(TypeText, ADelayGoesBetweenTwoCharactersOnlyAndWindowsLineBreaksAreOneEnter) {
    const TypedText typed = TypeText(u"a\r\nA", kLayoutUs, 120, kRoom);
    ASSERT_EQ(typed.status, TypedTextStatus::kTyped);
    EXPECT_EQ(Describe(typed.steps), Describe(Join({Press(kSlotA),
                                                    {DelayStep(120)},
                                                    Press(kSlotEnter),
                                                    {DelayStep(120)},
                                                    Press(kSlotA, kTypedShift)})));
}

TEST(TypeText, ATextLongerThanTheRoomIsRefusedWithHowManyCharactersFit) {
    // "aB" with a delay: a = 2 steps, delay 1, B = 4 steps.
    EXPECT_EQ(TypeText(u"aB", kLayoutUs, 50, 7).status, TypedTextStatus::kTyped);
    const TypedText tight = TypeText(u"aB", kLayoutUs, 50, 6);
    EXPECT_EQ(tight.status, TypedTextStatus::kTooLong);
    EXPECT_EQ(tight.charactersThatFit, 1u);
    EXPECT_TRUE(tight.steps.empty());
    EXPECT_EQ(TypeText(std::u16string(200, u'a'), kLayoutUs, 0, kRoom).charactersThatFit, 166u);
}

TEST(TextTypedBy, KeysThatTypeNothingOrStepsOfOtherKindsFailTheCheck) {
    EXPECT_FALSE(TextTypedBy(Press(0), kLayoutUs).ok);  // Esc types no character
    MacroStep mouse = KeyStep(kSlotA, kKeyDown);
    mouse.kind = kStepMouseButton;
    EXPECT_FALSE(TextTypedBy({mouse}, kLayoutUs).ok);
    EXPECT_FALSE(TextTypedBy({KeyStep(kNoSlot, kKeyDown)}, kLayoutUs).ok);
}

TEST(KeysLeftDown, NamesEachKeyStillDownWithTheStepThatPressedItAndReleasesThemLastFirst) {
    MacroRecord macro = MakeMacro(u"m", {KeyStep(kShiftSlot, kKeyDown), KeyStep(kSlotA, kKeyDown),
                                         KeyStep(kSlotA, kKeyUp), DelayStep(50), KeyStep(kSlotA, kKeyDown),
                                         KeyStep(kSlotQ, kKeyUp), KeyStep(kNoSlot, kKeyDown)});
    const std::vector<HeldKey> held = KeysLeftDown(macro);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].slot, kShiftSlot);
    EXPECT_EQ(held[0].step, 0);
    EXPECT_EQ(held[1].slot, kSlotA);
    EXPECT_EQ(held[1].step, 4);

    ASSERT_TRUE(ReleaseKeysLeftDown(macro));
    ASSERT_EQ(macro.stepCount, 9);
    EXPECT_EQ(macro.steps[7].value, kSlotA);
    EXPECT_EQ(macro.steps[7].direction, kKeyUp);
    EXPECT_EQ(macro.steps[8].value, kShiftSlot);
    EXPECT_TRUE(KeysLeftDown(macro).empty());
}

TEST(KeysLeftDown, AFullMacroGetsNoReleasesAndStaysAsItWas) {
    std::vector<MacroStep> steps(kMacroStepCapacity - 1, DelayStep(50));
    steps.push_back(KeyStep(kSlotA, kKeyDown));
    MacroRecord macro = MakeMacro(u"m", steps);
    EXPECT_FALSE(ReleaseKeysLeftDown(macro));
    EXPECT_EQ(macro.stepCount, kMacroStepCapacity);
    EXPECT_EQ(KeysLeftDown(macro).size(), 1u);
}

TEST(LayoutCode, NamesEachLayoutAndReadsOnlyThoseNames) {
    LayoutGroup layout = kLayoutUs;
    EXPECT_TRUE(LayoutOfCode(u"de", layout));
    EXPECT_EQ(layout, kLayoutGerman);
    EXPECT_TRUE(LayoutOfCode(u"jp", layout));
    EXPECT_EQ(layout, kLayoutJapanese);
    EXPECT_FALSE(LayoutOfCode(u"fr", layout));
    EXPECT_EQ(LayoutCode(kLayoutUs), u"us");
}

}  // namespace
}  // namespace corvane
