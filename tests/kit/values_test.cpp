/*
 * Checks the parsers that turn attribute text from skin markup into values: image references,
 * colours, rectangles, sizes, booleans, integers and attribute lists. Image references run through
 * a table in which each text is paired with the complete structure it should give. The other tests
 * call one parser after another on literal text. Malformed input matters as much as good input
 * here, since some parsers fall back to a default while others refuse.
 */
#include <gtest/gtest.h>

#include "corvane_kit/values.h"

namespace {

using kit::ImageRef;
using kit::IntRect;

struct ImageCase {
    const wchar_t* text;
    ImageRef expected;
};

// Builds an expected value. An argument left out stands for an attribute missing from the text: an
// empty rectangle, or no mask at all, which differs from a mask of zero.
ImageRef ImageOf(const wchar_t* file, IntRect source = {}, std::optional<uint32_t> mask = {},
                 IntRect corner = {}) {
    ImageRef ref;
    ref.file = file;
    ref.source = source;
    ref.mask = mask;
    ref.corner = corner;
    return ref;
}

class ImageAttribute : public testing::TestWithParam<ImageCase> {};

// The whole structure is compared, so a parser that sets something the text did not mention fails
// too.
TEST_P(ImageAttribute, ParsesAsDescribed) {
    EXPECT_EQ(kit::ParseImageRef(GetParam().text), GetParam().expected);
}

// The table fixes the lenient rules: a bare name is trimmed, either quote sign works, attributes
// come in any order, and blanks inside quotes stay. A short rectangle such as '5,6' is filled up
// with zeros, a mask that is no colour is left unset, and a value without its closing quote runs
// to the end.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageAttribute,
    testing::Values(ImageCase{L"KMBox.bmp", ImageOf(L"KMBox.bmp")},
                    ImageCase{L"  KMBox.bmp ", ImageOf(L"KMBox.bmp")},
                    ImageCase{L"file='KMBox.bmp' ", ImageOf(L"KMBox.bmp")},
                    ImageCase{L"file='KMBoxMouseOver.bmp' source='70,158,91,179' ",
                              ImageOf(L"KMBoxMouseOver.bmp", {70, 158, 91, 179})},
                    ImageCase{L"file='QuitButton3.png' source='0,0,154,41' mask='0xffffffff' ",
                              ImageOf(L"QuitButton3.png", {0, 0, 154, 41}, 0xFFFFFFFFu)},
                    ImageCase{L"file='a.bmp' mask='#FFFF00FF'", ImageOf(L"a.bmp", {}, 0xFFFF00FFu)},
                    ImageCase{L"file=\"a b.png\" corner=\"40,8,8,8\"",
                              ImageOf(L"a b.png", {}, {}, {40, 8, 8, 8})},
                    ImageCase{L"file='' mask='0xff000000' ", ImageOf(L"", {}, 0xFF000000u)},
                    ImageCase{L"source='1,2,3,4' file='late.bmp'", ImageOf(L"late.bmp", {1, 2, 3, 4})},
                    ImageCase{L"file='MessageBox_Dialog .png'", ImageOf(L"MessageBox_Dialog .png")},
                    ImageCase{L"file='x.bmp' source='5,6'", ImageOf(L"x.bmp", {5, 6, 0, 0})},
                    ImageCase{L"file='x.bmp' mask='red'", ImageOf(L"x.bmp")},
                    ImageCase{L"file='unterminated.bmp", ImageOf(L"unterminated.bmp")}));

// A fade of 300 is limited to 255, and hasDest records that a destination was given.
TEST(ImageAttribute, ReadsFadeAndDest) {
    const ImageRef ref = kit::ParseImageRef(L"file='a.png' fade='300' dest='1,2,3,4'");
    EXPECT_EQ(ref.fade, 255);
    EXPECT_TRUE(ref.hasDest);
    EXPECT_EQ(ref.dest, (IntRect{1, 2, 3, 4}));
}

// Six digits get an opaque alpha, so #FF4444 becomes 0xFFFF4444, while eight digits keep their
// own, even 00. A missing prefix, a wrong digit count or a non-hex digit is refused.
TEST(Values, ColoursRectsAndBooleans) {
    EXPECT_EQ(kit::ParseColor(L"#00FF4444"), 0x00FF4444u);
    EXPECT_EQ(kit::ParseColor(L"#FF4444"), 0xFFFF4444u);
    EXPECT_EQ(kit::ParseColor(L"0xff000000"), 0xFF000000u);
    EXPECT_FALSE(kit::ParseColor(L"#12345"));
    EXPECT_FALSE(kit::ParseColor(L"FF000000"));
    EXPECT_FALSE(kit::ParseColor(L"#GG000000"));
    EXPECT_EQ(kit::ParseRect(L"146, 500,217,532"), (IntRect{146, 500, 217, 532}));
    EXPECT_EQ(kit::ParseRect(L"200,0,0,-2"), (IntRect{200, 0, 0, -2}));
    EXPECT_EQ(kit::ParseRect(L"junk"), (IntRect{}));
    EXPECT_EQ(kit::ParseSize(L"1025,701"), (kit::IntSize{1025, 701}));
    EXPECT_TRUE(kit::ParseBool(L"TRUE"));
    EXPECT_FALSE(kit::ParseBool(L"1"));
    // Leading blanks are skipped and reading stops at the first character that is no digit. The
    // second argument is the result when there is no number.
    EXPECT_EQ(kit::ParseInt(L" -12x"), -12);
    EXPECT_EQ(kit::ParseInt(L"x", 7), 7);
}

// Single quotes inside a double-quoted value belong to the value, which lets a list carry a whole
// image reference. Unlike there, a missing closing quote makes the list fail.
TEST(Values, AttributeLists) {
    std::vector<kit::MarkupAttribute> list;
    ASSERT_TRUE(
        kit::ParseAttributeList(L"width=\"10\" thumbnormalimage=\"file='t.bmp' source='0,0,4,4'\"", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, L"thumbnormalimage");
    EXPECT_EQ(list[1].value, L"file='t.bmp' source='0,0,4,4'");
    std::vector<kit::MarkupAttribute> broken;
    EXPECT_FALSE(kit::ParseAttributeList(L"width=\"10", broken));
}

}  // namespace
