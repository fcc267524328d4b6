// State files from anywhere: parsing never overruns, and whatever parses
// saves back to the same bytes. The fuzzer's bytes are the file without its
// closing CRC-32, which is added here, so inputs get past the check and reach
// the fields behind it; a second pass takes the bytes as they are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "crc32.h"
#include "state_file.h"

namespace {

void ParseAndCompare(std::span<const uint8_t> file) {
    const auto memory = talvern::emulator::ParseMemory(file);
    if (!memory) return;
    const auto image = talvern::emulator::SerializeMemory(*memory);
    if (image.size() != file.size() || !std::equal(image.begin(), image.end(), file.begin()))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    const uint32_t crc = talvern::Crc32(file);
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    ParseAndCompare(file);
    ParseAndCompare({data, size});
    return 0;
}
