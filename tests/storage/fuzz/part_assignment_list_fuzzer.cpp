// The parts' assignments file from anywhere: whatever its bytes, every part
// read plays a macro of a set with a play mode and a repeat count the play
// option can give, or nothing; written back, it reads as the same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "storage/ini_text.h"
#include "storage/list_text_encoding.h"
#include "storage/part_assignment_list.h"

#define FUZZ_CHECK(condition)           \
    do {                                \
        if (!(condition)) std::abort(); \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    const std::u16string text =
        DecodeMarkedText(std::span<const uint8_t>(data, size)).value_or(std::u16string());
    const KeptPartAssignments parts = ReadPartAssignments(text);
    KeptPartAssignments expected;
    for (int part = 0; part < kKeptPartCount; ++part) {
        const KeptPartAssignment& kept = parts[part];
        if (kept.macro == 0) {
            FUZZ_CHECK(kept == KeptPartAssignment{});
            continue;
        }
        FUZZ_CHECK(kept.macro <= 16);
        FUZZ_CHECK(kept.playMode >= 1 && kept.playMode <= 4);
        FUZZ_CHECK(kept.repeatCount <= 99);
        // A name that cannot stand on one line is left out when written.
        if (IsWritableIniValue(kept.name)) expected[part] = kept;
    }
    FUZZ_CHECK(ReadPartAssignments(ComposePartAssignments(text, parts)) == expected);
    return 0;
}
