// Layout bytes from anywhere: the reader either builds a tree or names a line that exists,
// and every attribute value goes through every value format without harm.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "corvane_kit/markup.h"
#include "corvane_kit/values.h"

// A call to abort ends the run in every build type, where assert would vanish under NDEBUG. The
// do-while wrapper makes the macro act as one statement.
#define FUZZ_CHECK(condition)           \
    do {                                \
        if (!(condition)) std::abort(); \
    } while (0)

namespace {

int LineCount(std::wstring_view text) {
    // Counting starts at 1, so empty text has one line and a text with one line break has two.
    // That matches error lines counted from 1.
    int lines = 1;
    for (wchar_t c : text) lines += c == L'\n';
    return lines;
}

void CheckValues(const kit::MarkupElement& element, int lines, int depth) {
    FUZZ_CHECK(!element.tag.empty());
    FUZZ_CHECK(element.line >= 1 && element.line <= lines);
    // The root is at depth 0. The bound requires the parser to limit nesting, which also limits
    // this function's own recursion.
    FUZZ_CHECK(depth <= 130);
    for (const auto& attribute : element.attributes) {
        const kit::ImageRef ref = kit::ParseImageRef(attribute.value);
        FUZZ_CHECK(ref.fade >= 0 && ref.fade <= 255);
        // These results are dropped: the call only has to return for any input.
        kit::ParseColor(attribute.value);
        kit::ParseRect(attribute.value);
        kit::ParseSize(attribute.value);
        std::vector<kit::MarkupAttribute> list;
        kit::ParseAttributeList(attribute.value, list);
        for (const auto& entry : list) FUZZ_CHECK(!entry.name.empty());
    }
    for (const auto& child : element.children) CheckValues(child, lines, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text =
        kit::DecodeMarkupBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const kit::MarkupDocument document = kit::ParseMarkup(text);
    // Lines are counted in the decoded text, since that is what the parser saw.
    const int lines = LineCount(text);
    if (document.ok) {
        CheckValues(document.root, lines, 0);
    } else {
        FUZZ_CHECK(document.error.line >= 1 && document.error.line <= lines);
        FUZZ_CHECK(!document.error.message.empty());
        // A failed parse must not leave half a tree behind.
        FUZZ_CHECK(document.root.children.empty());
    }
    return 0;
}
