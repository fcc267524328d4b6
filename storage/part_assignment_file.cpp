#include "storage/part_assignment_file.h"

#include <optional>

#include "storage/list_file.h"

namespace corvane {

std::wstring PartAssignmentFilePath(const std::wstring& programFolder) {
    return programFolder + L"profile\\Parts";
}

KeptPartAssignments ReadPartAssignmentFile(const std::wstring& path) {
    const std::optional<std::u16string> text = ReadListFile(path);
    return text ? ReadPartAssignments(*text) : KeptPartAssignments{};
}

bool WritePartAssignmentFile(const std::wstring& path, const KeptPartAssignments& parts) {
    return WriteListFile(path, ComposePartAssignments(ReadListFile(path).value_or(u""), parts));
}

}  // namespace corvane
