#include "state_file_io.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "state_file.h"
#include "win/atomic_file.h"

namespace talvern::emulator {

LoadResult LoadStateFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {LoadOutcome::kMissing, {}};
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) {
        in.seekg(0, std::ios::end);
        const auto size = in.tellg();
        in.seekg(0);
        if (size >= 0 && static_cast<size_t>(size) <= kLargestStateFile) {
            bytes.resize(static_cast<size_t>(size));
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    auto memory = in ? ParseMemory(bytes) : std::nullopt;
    if (!memory) return {LoadOutcome::kUnreadable, {}};
    return {LoadOutcome::kLoaded, *memory};
}

bool SaveStateFile(const std::filesystem::path& path, const KeyboardMemory& memory) {
    // The writer finds the folder by its backslashes: a path given with
    // slashes would otherwise have its temporary file beside the emulator.
    const std::wstring target = std::filesystem::path(path).make_preferred().wstring();
    return corvane::WriteFileAtomically(target, SerializeMemory(memory));
}

}  // namespace talvern::emulator
