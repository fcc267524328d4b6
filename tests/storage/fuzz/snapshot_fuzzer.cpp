// Snapshot files from anywhere, past their check sum: the input becomes the
// sections of a file with a right header, so the reader of the sections is
// what is fuzzed. Whatever the bytes, a read either refuses the file or gives
// a snapshot that writes back to a file reading as the same snapshot.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "crc32.h"
#include "storage/configuration_snapshot.h"

#define FUZZ_CHECK(condition)           \
    do {                                \
        if (!(condition)) std::abort(); \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    const std::span<const uint8_t> sections(data, size);
    std::vector<uint8_t> file = {'C', 'V', 'H', 'I', 'S', 'T', 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(size >> (8 * i)));
    const uint32_t crc = talvern::Crc32(sections);
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    file.insert(file.end(), sections.begin(), sections.end());

    const auto read = DecodeSnapshot(file, SnapshotKind::kHistoryEntry);
    if (!std::holds_alternative<ConfigurationSnapshot>(read)) return 0;
    const ConfigurationSnapshot& snapshot = std::get<ConfigurationSnapshot>(read);
    for (const SnapshotProfile& profile : snapshot.profiles) {
        FUZZ_CHECK(profile.profile < 4);
        FUZZ_CHECK(profile.profileImage.empty() || profile.profileImage.size() == 83372);
        FUZZ_CHECK(profile.macroSetImage.empty() || profile.macroSetImage.size() == 72320);
        FUZZ_CHECK(!profile.keyboard || profile.keyboard->macroBlock.size() <= 6144);
    }
    const std::vector<uint8_t> again = EncodeSnapshot(snapshot, SnapshotKind::kHistoryEntry);
    const auto reread = DecodeSnapshot(again, SnapshotKind::kHistoryEntry);
    FUZZ_CHECK(std::holds_alternative<ConfigurationSnapshot>(reread));
    FUZZ_CHECK(EncodeSnapshot(std::get<ConfigurationSnapshot>(reread), SnapshotKind::kHistoryEntry) == again);
    return 0;
}
