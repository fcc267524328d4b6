/*
 * Checks the layout markup parser and the decoder that turns file bytes into wide text. A good
 * document yields a tree of elements with attributes, child elements and line numbers. A bad one
 * yields an error with the line and the expected thing, and no children in the tree. The error
 * cases are rows of a table that run through a single parameterized test.
 */
#include <gtest/gtest.h>

#include "corvane_kit/markup.h"

namespace {

TEST(Markup, ReadsElementsAttributesAndEntities) {
    const auto doc = kit::ParseMarkup(
        L"<?xml version=\"1.0\"?>\n<!-- layout -->\n<Window size='10,20'>\n"
        L"  <Button text=\"a&amp;b &lt;&#65;&#x42;&quot;\"/>\n  text is ignored\n</Window>");
    ASSERT_TRUE(doc.ok) << doc.error.message;
    EXPECT_EQ(doc.root.tag, L"Window");
    // Attribute names are found whatever their case.
    ASSERT_NE(doc.root.Find(L"SIZE"), nullptr);
    EXPECT_EQ(*doc.root.Find(L"size"), L"10,20");
    ASSERT_EQ(doc.root.children.size(), 1u);
    EXPECT_EQ(doc.root.children[0].line, 4);
    EXPECT_EQ(*doc.root.children[0].Find(L"text"), L"a&b <AB\"");
}

// says is a part of the expected message, not the whole of it.
struct BadLayout {
    const wchar_t* text;
    int line;
    const wchar_t* says;
};

class MarkupErrors : public testing::TestWithParam<BadLayout> {};

TEST_P(MarkupErrors, NameTheLineAndWhatWasExpected) {
    const auto doc = kit::ParseMarkup(GetParam().text);
    ASSERT_FALSE(doc.ok);
    EXPECT_EQ(doc.error.line, GetParam().line);
    EXPECT_NE(doc.error.message.find(GetParam().says), std::wstring::npos) << doc.error.message;
    EXPECT_TRUE(doc.root.children.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkupErrors,
    testing::Values(BadLayout{L"<a>\n<b>\n</a>", 3, L"expected </b>"},
                    BadLayout{L"<a x=1/>", 1, L"quoted attribute value"},
                    BadLayout{L"<a x=\"1\" x=\"2\"/>", 1, L"given twice"},
                    BadLayout{L"<a>\n\n<b x=\"1/></a>", 3, L"no '<' inside an attribute value"},
                    BadLayout{L"<a x=\"&nope;\"/>", 1, L"unknown entity"},
                    BadLayout{L"<a/>\n<b/>", 2, L"nothing after the root element"},
                    BadLayout{L"", 1, L"root element"}, BadLayout{L"<a\n", 2, L"closing <a>"},
                    BadLayout{L"<a x=\"1\"y=\"2\"/>", 1, L"blank before the attribute"},
                    BadLayout{L"<a><!-- open", 1, L"'-->'"}));

TEST(Markup, RefusesHostileNesting) {
    std::wstring deep;
    for (int i = 0; i < 1000; ++i) deep += L"<a>";
    const auto doc = kit::ParseMarkup(deep);
    EXPECT_FALSE(doc.ok);
    // None of the 1000 elements is closed, so the message matters: the depth limit must strike
    // before the missing end tags are noticed.
    EXPECT_NE(doc.error.message.find(L"nested too deeply"), std::wstring::npos);
}

TEST(Markup, DecodesLayoutBytes) {
    EXPECT_EQ(kit::DecodeMarkupBytes("\xEF\xBB\xBF<a t=\"\xE5\xBE\xAE\"/>"), L"<a t=\"\x5FAE\"/>");
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    EXPECT_EQ(kit::DecodeMarkupBytes(std::string("\xFF\xFE<\0a\0", 6)), L"<a");
    EXPECT_EQ(kit::DecodeMarkupBytes("a\xC0\x80z"), L"a\xFFFD\xFFFDz");  // overlong form refused
    // A character above U+FFFF becomes two UTF-16 units.
    EXPECT_EQ(kit::DecodeMarkupBytes("\xF0\x9F\x98\x80"), L"\xD83D\xDE00");
    EXPECT_EQ(kit::DecodeMarkupBytes("\xE5\xBE"), L"\xFFFD\xFFFD");  // cut short
}

}  // namespace
