// Macro files from anywhere: the first byte chooses how full the combo
// already is, the rest is the file. Whatever the bytes, nothing is written
// past the set, only names a save can write are taken, names end inside
// their field, and the steps arrive as the file holds them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bytes/byte_io.h"
#include "model/text_field.h"
#include "storage/file_name_rules.h"
#include "storage/macro_file_contents.h"
#include "tests/support/fake_macro_views.h"

#define FUZZ_CHECK(condition)           \
    do {                                \
        if (!(condition)) std::abort(); \
    } while (0)

namespace {

using namespace corvane;

constexpr std::size_t kStepsOffset = 524;

// Items that collide with common names: "", "*", "**", ... and "A", "*A", ...
std::vector<std::u16string> ComboItems(uint8_t choice) {
    std::vector<std::u16string> items;
    const int count = choice % 18;
    for (int i = 0; i < count; ++i) {
        std::u16string item(static_cast<std::size_t>(i / 2), u'*');
        if (i % 2 == 1) item += u'A';
        items.push_back(item);
    }
    return items;
}

std::vector<uint8_t> ImageOf(const MacroRecord& macro) {
    std::vector<uint8_t> bytes(kMacroImageSize);
    ByteWriter writer(bytes);
    WriteMacroImage(writer, macro);
    return bytes;
}

// The name at the start of the file: little-endian units up to the first
// zero, within the name field and the file.
std::u16string NameOfFile(std::span<const uint8_t> file) {
    std::u16string name;
    for (std::size_t at = 0; at < (kMacroNameUnits - 1) * 2; at += 2) {
        const uint8_t low = at < file.size() ? file[at] : 0;
        const uint8_t high = at + 1 < file.size() ? file[at + 1] : 0;
        const char16_t unit = static_cast<char16_t>(high << 8 | low);
        if (unit == u'\0') break;
        name += unit;
    }
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    test::FakeMacroNameList names(ComboItems(data[0]));
    const std::span<const uint8_t> file(data + 1, std::min(size - 1, kMacroFileReadLimit));
    auto set = std::make_unique<MacroSet>();
    const int before = names.Count();

    const MacroFileRead result = AddMacroFromFileBytes(file, names, *set);

    if (file.empty()) {
        FUZZ_CHECK(result == MacroFileRead::kEmpty);
        return 0;
    }
    if (before >= kMacrosPerSet) {
        FUZZ_CHECK(result == MacroFileRead::kSetFull && names.Count() == before);
        return 0;
    }
    if (!IsSafeFileName(NameOfFile(file))) {
        FUZZ_CHECK(result == MacroFileRead::kUnsavableName && names.Count() == before);
        return 0;
    }
    FUZZ_CHECK(result == MacroFileRead::kAdded && names.Count() == before + 1);
    const MacroRecord& added = (*set)[before];
    FUZZ_CHECK(names.items.back() == TextOf(added.name));
    FUZZ_CHECK(names.items.back().size() < kMacroNameUnits);
    FUZZ_CHECK(added.stepCount <= kMacroStepCapacity);
    const std::vector<uint8_t> image = ImageOf(added);
    for (std::size_t i = kStepsOffset; i < kMacroImageSize; ++i)
        FUZZ_CHECK(image[i] == (i < file.size() ? file[i] : 0));
    return 0;
}
