// Macro files come from outside (imported *.amcp): a read image has a name
// that ends inside its field and no more steps than the record holds, and
// writes back as the same bytes apart from those two fields.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "model/macro_image.h"
#include "model/text_field.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace corvane;
    static MacroRecord macro;
    macro = MacroRecord{};
    ByteReader whole(std::span<const uint8_t>(bytes, size));
    FUZZ_CHECK(ReadMacroImage(whole, macro) == (size >= kMacroImageSize));

    // The input as the start of a full-size file, so short inputs reach the fields too.
    static std::array<uint8_t, kMacroImageSize> file;
    file.fill(0);
    std::copy_n(bytes, std::min(size, file.size()), file.begin());
    ByteReader in(file);
    FUZZ_CHECK(ReadMacroImage(in, macro));
    FUZZ_CHECK(TextOf(macro.name).size() < kMacroNameUnits);
    FUZZ_CHECK(macro.stepCount <= kMacroStepCapacity);

    std::array<uint8_t, kMacroImageSize> again{};
    ByteWriter out(again);
    WriteMacroImage(out, macro);
    FUZZ_CHECK(out.ok());
    constexpr std::size_t kNameEnd = 2 * kMacroNameUnits;
    FUZZ_CHECK(std::equal(again.begin(), again.begin() + kNameEnd - 2, file.begin()));
    FUZZ_CHECK(std::equal(again.begin() + kNameEnd + 2, again.end(), file.begin() + kNameEnd + 2));
    return 0;
}
