#include "state_file_io.h"

#include <system_error>
#include <vector>

#include "state_file.h"
#include "win/atomic_file.h"
#include "win/whole_file.h"

namespace talvern::emulator {
namespace {

// The platform's file functions find folders by their backslashes.
std::wstring PlatformPath(const std::filesystem::path& path) {
    return std::filesystem::path(path).make_preferred().wstring();
}

}  // namespace

LoadResult LoadStateFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {LoadOutcome::kMissing, {}};
    const std::optional<std::vector<uint8_t>> bytes =
        corvane::ReadFileBytes(PlatformPath(path), kLargestStateFile);
    const std::optional<KeyboardMemory> memory = bytes ? ParseMemory(*bytes) : std::nullopt;
    if (!memory) return {LoadOutcome::kUnreadable, {}};
    return {LoadOutcome::kLoaded, *memory};
}

bool SaveStateFile(const std::filesystem::path& path, const KeyboardMemory& memory) {
    // A path given with slashes would otherwise have its temporary file
    // beside the emulator rather than in the path's folder.
    return corvane::WriteFileAtomically(PlatformPath(path), SerializeMemory(memory));
}

}  // namespace talvern::emulator
