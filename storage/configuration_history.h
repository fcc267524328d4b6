// The configuration history: before a change reaches the keyboard (a save,
// a reset to default, kbctl's apply and restore, an import, a revert), what
// the keyboard held is kept as an entry in the program's folder,
// "profile\History\NNNNNNNN.cvh", numbered upwards. Each entry is written
// whole or not at all (a cut leaves the entries before it); the oldest go
// once there are more than 100 or they take more than 16 MB together.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "storage/configuration_snapshot.h"

namespace corvane {

inline constexpr std::size_t kMostHistoryEntries = 100;
inline constexpr unsigned long long kMostHistoryBytes = 16ull << 20;

enum class HistoryReadProblem { kMissing, kNotAnEntry, kNewerFormat, kDamaged };

class ConfigurationHistory {
  public:
    // programFolder with its trailing backslash.
    explicit ConfigurationHistory(const std::wstring& programFolder);

    const std::wstring& Folder() const { return folder_; }

    // The numbers of the entries there, oldest first.
    std::vector<uint32_t> Numbers() const;

    // Writes snapshot as the newest entry and lets the oldest go past the
    // bounds; the entry's number, or nullopt when it could not be written
    // (the history is then as it was).
    [[nodiscard]] std::optional<uint32_t> Keep(const ConfigurationSnapshot& snapshot) const;

    std::variant<ConfigurationSnapshot, HistoryReadProblem> Read(uint32_t number) const;

    std::wstring PathOf(uint32_t number) const;

  private:
    void LetOldestGo() const;

    std::wstring folder_;
};

}  // namespace corvane
