// Restore takes a folder only when it holds a whole backup: its manifest is
// there and reads, lists the profiles restored, and every file it lists is
// there with the size and CRC-32 it gives, the files restore reads among
// them. A backup cut off before its manifest was written has none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/kbctl/failure.h"

namespace corvane::kbctl {

// profiles: 0..3, those restore applies.
std::optional<Failure> CheckWholeBackup(const std::wstring& folder, const std::vector<int>& profiles);

}  // namespace corvane::kbctl
