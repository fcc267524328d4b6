// The file that keeps the parts module's assignments, "profile\Parts" under
// the program folder (UTF-16 text with a byte-order mark, replaced whole).
#pragma once

#include <string>

#include "storage/part_assignment_list.h"

namespace corvane {

// programFolder ends with a backslash.
std::wstring PartAssignmentFilePath(const std::wstring& programFolder);

// The kept assignments; none for a missing or unreadable file.
KeptPartAssignments ReadPartAssignmentFile(const std::wstring& path);

// Writes the assignments into the file at path, keeping its other lines;
// false when it cannot be written.
[[nodiscard]] bool WritePartAssignmentFile(const std::wstring& path, const KeptPartAssignments& parts);

}  // namespace corvane
