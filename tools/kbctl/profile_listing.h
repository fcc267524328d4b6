// What a profile makes the keys do, as text for people ("A: Ctrl+C", one
// line per key that does not do its default) and as JSON for scripts. Both
// are read from the model's records as the keyboard's read-back leaves them;
// every key whose kind is not the default is listed.
#pragma once

#include <string>
#include <vector>

#include "model/key_table.h"
#include "model/profile_record.h"

namespace corvane::kbctl {

// profile: 0..3, shown as 1..4.
std::u16string ProfileListingText(int profile, const ProfileRecord& record, const KeyTable& keys);
std::u16string ProfileListingJson(int profile, const ProfileRecord& record, const KeyTable& keys);

// The description of one key record: "Ctrl+C", "macro 'boss' play 3 times",
// "launch C:\app.exe", "disabled", ...
std::u16string KeyAssignmentText(const KeyRecord& record, const KeyTable& keys);

// What a profile holds, as (what, how) pairs in listing order: its three
// settings ("Report rate", "500 Hz"), then each key that does not do its
// default ("A", "Ctrl+C").
struct ProfileFact {
    std::u16string what;
    std::u16string how;
};
std::vector<ProfileFact> ProfileFacts(const ProfileRecord& record, const KeyTable& keys);

// The slot's name without the blanks around it (" A " is "A").
std::u16string KeyName(const KeyTable& keys, int slot);

}  // namespace corvane::kbctl
