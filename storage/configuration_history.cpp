#include "storage/configuration_history.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "win/atomic_file.h"
#include "storage/list_file.h"
#include "storage/program_folder.h"
#include "win/scoped_win.h"
#include "win/whole_file.h"

namespace corvane {
namespace {

constexpr const wchar_t* kExtension = L".cvh";
constexpr std::size_t kDigits = 8;
// Larger than any entry of four profiles, so a stray large file is not read.
constexpr unsigned long long kLargestEntry = 4ull << 20;

// "NNNNNNNN.cvh" and nothing else: temporary files of a write that was cut
// off, and anything a user put there, are no entries.
std::optional<uint32_t> NumberOfName(const std::wstring& name) {
    if (name.size() != kDigits + std::wcslen(kExtension) || name.substr(kDigits) != kExtension)
        return std::nullopt;
    uint32_t number = 0;
    for (std::size_t i = 0; i < kDigits; ++i) {
        if (name[i] < L'0' || name[i] > L'9') return std::nullopt;
        number = number * 10 + static_cast<uint32_t>(name[i] - L'0');
    }
    return number;
}

struct FoundEntry {
    uint32_t number;
    unsigned long long size;
};

std::vector<FoundEntry> EntriesIn(const std::wstring& folder) {
    std::vector<FoundEntry> entries;
    WIN32_FIND_DATAW found = {};
    const win::FindHandle search(FindFirstFileW((folder + L"*" + kExtension).c_str(), &found));
    if (!search) return entries;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        if (const std::optional<uint32_t> number = NumberOfName(found.cFileName))
            entries.push_back(
                {*number, (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow});
    } while (FindNextFileW(search.get(), &found));
    std::sort(entries.begin(), entries.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.number < b.number; });
    return entries;
}

}  // namespace

ConfigurationHistory::ConfigurationHistory(const std::wstring& programFolder)
    : folder_(programFolder + L"profile\\History\\") {}

std::wstring ConfigurationHistory::PathOf(uint32_t number) const {
    wchar_t name[16] = {};
    std::swprintf(name, 16, L"%08u", number);
    return folder_ + name + kExtension;
}

std::vector<uint32_t> ConfigurationHistory::Numbers() const {
    std::vector<uint32_t> numbers;
    for (const FoundEntry& entry : EntriesIn(folder_)) numbers.push_back(entry.number);
    return numbers;
}

std::optional<uint32_t> ConfigurationHistory::Keep(const ConfigurationSnapshot& snapshot) const {
    if (!CreateFolderPath(folder_)) return std::nullopt;
    const std::vector<uint32_t> numbers = Numbers();
    const uint32_t number = numbers.empty() ? 1 : numbers.back() + 1;
    if (number > 99'999'999u) return std::nullopt;
    if (!WriteFileAtomically(PathOf(number), EncodeSnapshot(snapshot, SnapshotKind::kHistoryEntry)))
        return std::nullopt;
    LetOldestGo();
    return number;
}

void ConfigurationHistory::LetOldestGo() const {
    std::vector<FoundEntry> entries = EntriesIn(folder_);
    unsigned long long total = 0;
    for (const FoundEntry& entry : entries) total += entry.size;
    // The newest entry always stays, however large.
    std::size_t first = 0;
    while (entries.size() - first > 1 &&
           (entries.size() - first > kMostHistoryEntries || total > kMostHistoryBytes)) {
        total -= entries[first].size;
        // An entry that cannot go now goes at the next change.
        (void)DeleteFileW(PathOf(entries[first].number).c_str());
        ++first;
    }
}

std::variant<ConfigurationSnapshot, HistoryReadProblem> ConfigurationHistory::Read(uint32_t number) const {
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(PathOf(number), kLargestEntry);
    if (!bytes) return HistoryReadProblem::kMissing;
    auto decoded = DecodeSnapshot(*bytes, SnapshotKind::kHistoryEntry);
    if (auto* snapshot = std::get_if<ConfigurationSnapshot>(&decoded)) return std::move(*snapshot);
    switch (std::get<SnapshotProblem>(decoded)) {
        case SnapshotProblem::kNotASnapshot:
            return HistoryReadProblem::kNotAnEntry;
        case SnapshotProblem::kNewerFormat:
            return HistoryReadProblem::kNewerFormat;
        case SnapshotProblem::kDamaged:
            break;
    }
    return HistoryReadProblem::kDamaged;
}

}  // namespace corvane
