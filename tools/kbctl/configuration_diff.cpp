/*
 * Turns two configuration snapshots into text by comparing what they say, not their bytes. For
 * each profile the stored images are read back into a record and a macro set; the record becomes a
 * list of facts, and facts are matched by their name while macros are matched by theirs. The
 * helpers append lines to a string they are handed, so a profile's title is written only once
 * something below it differs.
 */
#include "tools/kbctl/configuration_diff.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "bytes/byte_io.h"
#include "model/macro_editing.h"
#include "model/macro_image.h"
#include "model/profile_image.h"
#include "model/text_field.h"
#include "tools/kbctl/decimal_text.h"
#include "tools/kbctl/profile_listing.h"

namespace corvane::kbctl {
namespace {

constexpr std::u16string_view kArrow = u" \u2192 ";

const SnapshotProfile* ProfileOf(const ConfigurationSnapshot& snapshot, uint8_t profile) {
    for (const SnapshotProfile& entry : snapshot.profiles)
        if (entry.profile == profile) return &entry;
    return nullptr;
}

// Null stands for an image that is empty or does not parse; the caller then leaves this profile's
// facts out of the comparison.
std::unique_ptr<ProfileRecord> RecordOf(const SnapshotProfile& profile) {
    auto record = std::make_unique<ProfileRecord>();
    ByteReader in(profile.profileImage);
    if (profile.profileImage.empty() || !ReadProfileImage(in, *record)) return nullptr;
    return record;
}

// Unlike a profile image, an empty macro image is not a failure: it gives a newly made set. Null
// means only that bytes were there and could not be read.
std::unique_ptr<MacroSet> MacrosOf(const SnapshotProfile& profile) {
    auto set = std::make_unique<MacroSet>();
    ByteReader in(profile.macroSetImage);
    if (!profile.macroSetImage.empty() && !ReadMacroSetImage(in, *set)) return nullptr;
    return set;
}

// A fact missing from one list counts as "default", which is how a key disabled since then becomes
// "A: default → disabled".
std::u16string HowOf(const std::vector<ProfileFact>& facts, const std::u16string& what) {
    for (const ProfileFact& fact : facts)
        if (fact.what == what) return fact.how;
    return u"default";
}

void DiffFacts(const std::vector<ProfileFact>& before, const std::vector<ProfileFact>& after,
               std::u16string& out) {
    // Names in order of first appearance, the earlier state's first, so that a fact found in just
    // one list is still compared and none is printed twice.
    std::vector<std::u16string> whats;
    for (const auto* facts : {&before, &after})
        for (const ProfileFact& fact : *facts)
            if (std::find(whats.begin(), whats.end(), fact.what) == whats.end()) whats.push_back(fact.what);
    for (const std::u16string& what : whats) {
        const std::u16string was = HowOf(before, what);
        const std::u16string is = HowOf(after, what);
        if (was != is) out += u"  " + what + u": " + was + std::u16string(kArrow) + is + u"\n";
    }
}

std::u16string StepsText(const MacroRecord* macro) {
    if (macro == nullptr) return u"none";
    return DecimalText(macro->stepCount) + (macro->stepCount == 1 ? u" step" : u" steps");
}

const MacroRecord* Named(const MacroSet& set, std::u16string_view name) {
    for (const MacroRecord& macro : set)
        if (TextOf(macro.name) == name) return &macro;
    return nullptr;
}

// Names are the only link between the two sets: a renamed macro of 4 steps gives two lines, "4
// steps → none" and "none → 4 steps". Macros without a name are passed over.
void DiffMacros(const MacroSet& before, const MacroSet& after, std::u16string& out) {
    std::vector<std::u16string> names;
    for (const MacroSet* set : {&before, &after})
        for (const MacroRecord& macro : *set) {
            const std::u16string name(TextOf(macro.name));
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    for (const std::u16string& name : names) {
        const MacroRecord* was = Named(before, name);
        const MacroRecord* is = Named(after, name);
        if (was != nullptr && is != nullptr && SameMacroSteps(*was, *is)) continue;
        out += u"  macro '" + name + u"': ";
        // With equal counts an arrow would read "4 steps → 4 steps", so the line says "other steps
        // (4 steps)" instead.
        if (was != nullptr && is != nullptr && was->stepCount == is->stepCount) {
            out += u"other steps (" + StepsText(is) + u")\n";
        } else {
            out += StepsText(was) + std::u16string(kArrow) + StepsText(is) + u"\n";
        }
    }
}

}  // namespace

std::u16string ConfigurationDiffText(const ConfigurationSnapshot& before, const ConfigurationSnapshot& after,
                                     const KeyTable& keys) {
    std::u16string out;
    for (uint8_t profile = 0; profile < 4; ++profile) {
        const SnapshotProfile* was = ProfileOf(before, profile);
        const SnapshotProfile* is = ProfileOf(after, profile);
        if (was == nullptr && is == nullptr) continue;
        const std::u16string title = u"Profile " + DecimalText(profile + 1);
        if (was == nullptr || is == nullptr) {
            out += title + u": only in the " + (was == nullptr ? u"second" : u"first") + u" state\n";
            continue;
        }
        const auto wasRecord = RecordOf(*was);
        const auto isRecord = RecordOf(*is);
        const auto wasMacros = MacrosOf(*was);
        const auto isMacros = MacrosOf(*is);
        std::u16string lines;
        if (wasRecord && isRecord)
            DiffFacts(ProfileFacts(*wasRecord, keys), ProfileFacts(*isRecord, keys), lines);
        // Independent of the facts above, so an unreadable record does not hide macro changes.
        if (wasMacros && isMacros) DiffMacros(*wasMacros, *isMacros, lines);
        if (!lines.empty()) out += title + u"\n" + lines;
    }
    return out.empty() ? u"No differences.\n" : out;
}

}  // namespace corvane::kbctl
