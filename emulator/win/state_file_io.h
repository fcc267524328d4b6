// The emulator's state file on disk: read at start, written whole after
// every change so the program finds the same keyboard after a restart.
#pragma once

#include <filesystem>

#include "keyboard_memory.h"

namespace talvern::emulator {

enum class LoadOutcome { kLoaded, kMissing, kUnreadable };

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::kMissing;
    KeyboardMemory memory;
};

LoadResult LoadStateFile(const std::filesystem::path& path);
// Replaces the file whole (written, flushed, then moved over the old one),
// so a crash while saving leaves the previous state file whole.
[[nodiscard]] bool SaveStateFile(const std::filesystem::path& path, const KeyboardMemory& memory);

}  // namespace talvern::emulator
