// Writing a file so that a crash or a full disk never leaves it half
// written: the new content goes to a temporary file in the same folder,
// is flushed to the disk, and then replaces the old file in one move.
// A reader sees the whole old file or the whole new one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace corvane {

// One replacement in its two steps, for callers (and tests) that need to
// see the state between them. An uncommitted replacement removes its
// temporary file when it goes; the target is then untouched.
class PendingFile {
  public:
    explicit PendingFile(std::wstring target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Creates the temporary file beside the target and writes and flushes
    // bytes into it; false when any of that fails.
    bool Write(std::span<const uint8_t> bytes);

    // Moves the written temporary file over the target (replacing it, the
    // move itself written through); false when it cannot be moved.
    bool Commit();

    const std::wstring& TemporaryPath() const { return temporary_; }

  private:
    void RemoveTemporary();

    std::wstring target_;
    std::wstring temporary_;
    bool written_ = false;
};

// Write followed by Commit; the file at path is replaced only on success.
bool WriteFileAtomically(const std::wstring& path, std::span<const uint8_t> bytes);

}  // namespace corvane
