// List files from anywhere: whatever their bytes, names read are cut to
// their limit, the selection stays in range, and what the program writes
// back reads back the same, keeping the rest of the file.
#include <cstdint>
#include <span>
#include <string>

#include "storage/file_name_rules.h"
#include "storage/ini_text.h"
#include "storage/list_text_encoding.h"
#include "storage/macro_list.h"

#define FUZZ_CHECK(condition)           \
    do {                                \
        if (!(condition)) std::abort(); \
    } while (0)

namespace {

using namespace corvane;

// Unmarked files are in the ANSI code page; Latin-1 stands in for it here.
std::u16string TextOf(std::span<const uint8_t> bytes) {
    if (auto text = DecodeMarkedText(bytes)) return *text;
    return std::u16string(bytes.begin(), bytes.end());
}

void CheckFileNameRules(std::u16string_view name) {
    if (!IsSafeFileName(name)) return;
    FUZZ_CHECK(IsPlainFileName(name));
    FUZZ_CHECK(name.find_first_of(u"\\/:*?\"<>|") == std::u16string_view::npos);
    FUZZ_CHECK(name.back() != u'.' && name.back() != u' ');
    // Every name that may become a file can be listed, so no saved macro goes unlisted.
    FUZZ_CHECK(IsWritableIniValue(name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string text = TextOf(std::span<const uint8_t>(data, size));
    MacroListContent content;
    for (int position = 1; position <= kMacroListPositions; ++position) {
        const std::u16string name = ReadMacroListName(text, position);
        FUZZ_CHECK(name.size() <= kMacroListNameUnits);
        CheckFileNameRules(name);
        content.names.push_back(name);
    }
    const int selected = ReadMacroListSelected(text);
    FUZZ_CHECK(selected >= 0 && selected <= 9999);
    content.selected = selected;

    const std::u16string written = ComposeMacroList(text, content);
    for (int position = 1; position <= kMacroListPositions; ++position) {
        const std::u16string& name = content.names[position - 1];
        const std::u16string expected = IsWritableIniValue(name) ? name : std::u16string();
        FUZZ_CHECK(ReadMacroListName(written, position) == expected);
    }
    FUZZ_CHECK(ReadMacroListSelected(written) == selected);
    FUZZ_CHECK(ComposeMacroList(written, content) == written);

    const std::vector<uint8_t> encoded = EncodeUtf16LeWithMark(written);
    FUZZ_CHECK(DecodeMarkedText(encoded) == written);
    return 0;
}
