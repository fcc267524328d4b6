// The automatic profiles file, "profile\AutoProfiles" under the program
// folder: read whole, written atomically as UTF-16LE with a byte-order mark.
// A damaged file is never used and never lost: it is kept aside under a
// name of its own ("AutoProfiles.unreadable", then "...unreadable-2" ...).
#pragma once

#include <string>

#include "model/auto_profile_rules.h"
#include "storage/auto_profile_list.h"

namespace corvane {

// programFolder ends with a backslash.
std::wstring AutoProfileFilePath(const std::wstring& programFolder);

enum class AutoProfileFileState : uint8_t {
    kMissing,     // no file: no rules
    kRead,        // the rules are the file's
    kDamaged,     // the file says something else than rules (see detail)
    kUnreadable,  // the file exists but cannot be opened or read
};

struct AutoProfileFileRead {
    AutoProfileFileState state = AutoProfileFileState::kMissing;
    // The file's rules when read, none otherwise.
    AutoProfileRules rules;
    AutoProfileListRead detail;
};

AutoProfileFileRead ReadAutoProfileFile(const std::wstring& path);

// Moves the file at path to the first free name beside it made of its own
// name and ".unreadable"; the name it got, or empty when it could not move.
std::wstring KeepFileAside(const std::wstring& path);

// Writes the rules over the file at path. A reader that holds the old file
// open for a moment (the running program, kbctl) is waited for, a little.
bool WriteAutoProfileFile(const std::wstring& path, const AutoProfileRules& rules);

}  // namespace corvane
