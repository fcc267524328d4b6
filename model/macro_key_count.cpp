#include "model/macro_key_count.h"

namespace corvane {

int MacroKeyCount(const ProfileRecord& profile) {
    int count = 0;
    for (const KeyRecord& key : profile.keys) count += key.kind == kKindMacro;
    return count;
}

}  // namespace corvane
