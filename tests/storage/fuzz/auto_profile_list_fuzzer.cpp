// Automatic profile files from anywhere: whatever their bytes, a read either
// refuses the file naming a line within it, or gives rules the program could
// have made (usable names, profiles 0..3, no program twice, no more than the
// most), which it writes back to a text that reads as the same rules.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/auto_profile_rules.h"
#include "storage/auto_profile_list.h"
#include "storage/list_text_encoding.h"

#define FUZZ_CHECK(condition)           \
    do {                                \
        if (!(condition)) std::abort(); \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    const AutoProfileListRead read = ReadAutoProfileListBytes(std::span<const uint8_t>(data, size));
    if (!read.rules) {
        FUZZ_CHECK(!read.problem.empty());
        FUZZ_CHECK(read.line <= size);
        return 0;
    }
    const AutoProfileRules& rules = *read.rules;
    FUZZ_CHECK(rules.rules.size() <= kMostAutoProfileRules);
    FUZZ_CHECK(!rules.defaultProfile || *rules.defaultProfile < 4);
    for (std::size_t i = 0; i < rules.rules.size(); ++i) {
        FUZZ_CHECK(IsUsableProgramName(rules.rules[i].program));
        FUZZ_CHECK(rules.rules[i].profile < 4);
        for (std::size_t j = 0; j < i; ++j)
            FUZZ_CHECK(!SameProgram(rules.rules[i].program, rules.rules[j].program));
    }
    const std::u16string written = ComposeAutoProfileList(rules);
    const AutoProfileListRead again = ReadAutoProfileListBytes(EncodeUtf16LeWithMark(written));
    FUZZ_CHECK(again.rules && *again.rules == rules);
    return 0;
}
