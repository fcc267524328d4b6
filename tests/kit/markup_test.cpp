#include <gtest/gtest.h>

#include "corvane_kit/markup.h"

TEST(Markup, ReadsNestedElements) {
    const auto doc = kit::ParseMarkup(L"<a x=\"1\"><b/></a>");
    ASSERT_TRUE(doc.ok);
}
