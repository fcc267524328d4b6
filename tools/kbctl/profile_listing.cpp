#include "tools/kbctl/profile_listing.h"

#include <vector>

#include "model/key_assignment.h"
#include "model/multimedia_functions.h"
#include "model/text_field.h"
#include "tools/kbctl/decimal_text.h"
#include "tools/kbctl/json_text.h"

namespace corvane::kbctl {
namespace {

// Strips spaces only, not tabs or line breaks. For "  Play " first is 2 and last is 5, which gives
// 4 characters; text of nothing but spaces gives an empty string.
std::u16string Trimmed(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(u' ');
    return std::u16string(text.substr(first, last - first + 1));
}

// Shows the low byte only, always with two digits: 0x0A gives "0x0A", not "0xA".
std::u16string Hex2(unsigned value) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    return std::u16string(u"0x") + kDigits[(value >> 4) & 0xF] + kDigits[value & 0xF];
}

// The separator goes in front of every part but the first, so "Ctrl" and "C" with "+" give
// "Ctrl+C", and an empty list gives an empty string.
std::u16string Joined(const std::vector<std::u16string>& parts, std::u16string_view separator) {
    std::u16string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// Left and right count alike, as everywhere downstream of the key popup.
std::vector<std::u16string> ModifierNames(uint16_t modifiers) {
    // The order of the tests fixes the order of the names, whatever order the user chose: always
    // Ctrl, Shift, Alt. Bits outside these three masks are not shown.
    std::vector<std::u16string> names;
    if (modifiers & kModCtrl) names.push_back(u"Ctrl");
    if (modifiers & kModShift) names.push_back(u"Shift");
    if (modifiers & kModAlt) names.push_back(u"Alt");
    return names;
}

// A target of usage 0 names no key either.
bool HasTargetKey(const KeyCombination& combination) {
    return combination.HasTargetKey() && combination.TargetUsageByte() != 0;
}

// The keyboard keeps the target as a usage code, so that is what names it.
std::u16string TargetKeyName(const KeyCombination& combination, const KeyTable& keys) {
    const uint8_t usage = combination.TargetUsageByte();
    const uint8_t slot = SlotOfUsageCode(keys, usage);
    // A usage that belongs to no key of the table is shown by its number, for example "usage
    // 0xF0", instead of being dropped.
    return slot == kNoSlot ? u"usage " + Hex2(usage) : KeyName(keys, slot);
}

// Modifiers alone are a valid combination and give, for example, "Ctrl+Shift"; "no key" appears
// only when there is neither a modifier nor a target.
std::u16string CombinationText(const KeyCombination& combination, const KeyTable& keys) {
    std::vector<std::u16string> parts = ModifierNames(combination.modifiers);
    if (HasTargetKey(combination)) parts.push_back(TargetKeyName(combination, keys));
    return parts.empty() ? u"no key" : Joined(parts, u"+");
}

// This is also the bounds check for kMultimediaFunctions in FunctionName, so it must hold before
// the table is indexed. Functions from kNamedMultimediaFunctions on are shown by number.
bool IsNamedFunction(uint16_t function) {
    return function < kNamedMultimediaFunctions;
}

std::u16string FunctionName(uint16_t function) {
    if (IsNamedFunction(function)) return Trimmed(kMultimediaFunctions[function].englishName);
    return u"function " + DecimalText(function);
}

// Only kPlayTimes mentions the repeat count, so a count stored with another mode does not show up
// in the text.
std::u16string PlayModeText(const MacroCall& call) {
    switch (call.playMode) {
        case kPlayOnce:
            return u"play once";
        case kPlayTimes:
            return u"play " + DecimalText(call.repeatCount) + (call.repeatCount == 1 ? u" time" : u" times");
        case kPlayWhileHeld:
            return u"play while held";
        case kPlayToggle:
            return u"toggle";
    }
    return u"play mode " + DecimalText(call.playMode);
}

// The short names for JSON. Unlike PlayModeText they carry no count, because the JSON has
// repeatCount as a field of its own.
std::u16string_view PlayModeName(uint16_t playMode) {
    switch (playMode) {
        case kPlayOnce:
            return u"once";
        case kPlayTimes:
            return u"times";
        case kPlayWhileHeld:
            return u"while held";
        case kPlayToggle:
            return u"toggle";
    }
    return u"unknown";
}

std::u16string LaunchText(const ProgramLaunch& launch) {
    return launch.path.empty() ? u"launch" : u"launch " + launch.path;
}

std::u16string ReportRateText(uint8_t interval) {
    switch (interval) {
        case kReportInterval125Hz:
            return u"125 Hz";
        case kReportInterval250Hz:
            return u"250 Hz";
        case kReportInterval500Hz:
            return u"500 Hz";
        case kReportInterval1000Hz:
            return u"1000 Hz";
    }
    return u"interval code " + DecimalText(interval);
}

// 0 stands for an interval code with no known rate; SettingsJson turns it into null. The cases
// have to match those of ReportRateText, or text and JSON would disagree.
int ReportRateHz(uint8_t interval) {
    switch (interval) {
        case kReportInterval125Hz:
            return 125;
        case kReportInterval250Hz:
            return 250;
        case kReportInterval500Hz:
            return 500;
        case kReportInterval1000Hz:
            return 1000;
    }
    return 0;
}

std::u16string_view LightingModeName(uint8_t mode) {
    if (mode == kLightingRipple) return u"ripple";
    if (mode == kLightingSave) return u"save";
    return u"unknown";
}

// A timeout of 0 means the light has none and reads "off"; 20 reads "20 s".
std::u16string AmbientLightText(uint8_t seconds) {
    return seconds == 0 ? u"off" : DecimalText(seconds) + u" s";
}

// Slots come out in ascending order, which is the order of both listings. Comparing with
// kKindDefault alone keeps disabled keys and keys of unknown kind in the list.
std::vector<int> AssignedSlots(const ProfileRecord& record) {
    std::vector<int> slots;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (record.keys[slot].kind != kKindDefault) slots.push_back(slot);
    return slots;
}

// The default kind has no name here, since AssignedSlots leaves such keys out before KeyJson is
// reached.
std::u16string_view KindName(uint8_t kind) {
    switch (kind) {
        case kKindSingleKey:
            return u"key";
        case kKindMultimedia:
            return u"multimedia";
        case kKindMacro:
            return u"macro";
        case kKindLaunchProgram:
            return u"launch";
        case kKindDisabled:
            return u"disabled";
    }
    return u"unknown";
}

// Each item is quoted and escaped before joining, so a comma or quote inside an item cannot split
// the list. No items give "[]".
std::u16string JsonStringList(const std::vector<std::u16string>& items) {
    std::vector<std::u16string> quoted;
    for (const std::u16string& item : items) quoted.push_back(JsonString(item));
    return u"[" + Joined(quoted, u",") + u"]";
}

// The fields of a key's JSON object that depend on its kind, each with a
// leading comma.
struct KindFieldsJson {
    const KeyTable& keys;

    // std::visit needs a call that accepts each alternative of KeyAssignment, so even kinds
    // without extra fields have one. A new kind of assignment needs its case here and in
    // AssignmentText.
    std::u16string operator()(const DefaultKey&) const { return u""; }
    std::u16string operator()(const KeyCombination& combination) const {
        std::u16string out = u",\"modifiers\":" + JsonStringList(ModifierNames(combination.modifiers));
        // Without a target key, target is null and targetUsage is left out altogether, so readers
        // of the JSON must not expect that field.
        if (!HasTargetKey(combination)) return out + u",\"target\":null";
        return out + u",\"target\":" + JsonString(TargetKeyName(combination, keys)) + u",\"targetUsage\":" +
               DecimalText(combination.TargetUsageByte());
    }
    std::u16string operator()(const MultimediaFunctionKey& key) const {
        // The null is written bare: passed through JsonString it would become the string "null".
        return u",\"function\":" + DecimalText(key.function) + u",\"name\":" +
               (IsNamedFunction(key.function) ? JsonString(FunctionName(key.function)) : u"null");
    }
    std::u16string operator()(const MacroCall& call) const {
        return u",\"macro\":" + DecimalText(call.macro) + u",\"name\":" + JsonString(call.name) +
               u",\"playMode\":" + JsonString(PlayModeName(call.playMode)) + u",\"repeatCount\":" +
               DecimalText(call.repeatCount);
    }
    std::u16string operator()(const ProgramLaunch& launch) const {
        return u",\"path\":" + JsonString(launch.path);
    }
    std::u16string operator()(const DisabledKey&) const { return u""; }
};

std::u16string KindFieldsJsonOf(const KeyRecord& record, const KeyTable& keys) {
    const std::optional<KeyAssignment> assignment = AssignmentOf(record);
    // No assignment could be made from the record, so its raw kind number is given next to the
    // kind name "unknown".
    if (!assignment) return u",\"kindNumber\":" + DecimalText(record.kind);
    return std::visit(KindFieldsJson{keys}, *assignment);
}

// The description of each kind.
struct AssignmentText {
    const KeyTable& keys;

    std::u16string operator()(const DefaultKey&) const { return u"default"; }
    std::u16string operator()(const KeyCombination& combination) const {
        return CombinationText(combination, keys);
    }
    std::u16string operator()(const MultimediaFunctionKey& key) const {
        return u"multimedia " + FunctionName(key.function);
    }
    std::u16string operator()(const MacroCall& call) const {
        return u"macro '" + call.name + u"' " + PlayModeText(call);
    }
    std::u16string operator()(const ProgramLaunch& launch) const { return LaunchText(launch); }
    std::u16string operator()(const DisabledKey&) const { return u"disabled"; }
};

// KindFieldsJsonOf brings its own leading comma or nothing at all, so none is written before it
// here. A disabled key gives, for example,
// {"slot":5,"key":"A","kind":"disabled","text":"disabled"}.
std::u16string KeyJson(int slot, const KeyRecord& record, const KeyTable& keys) {
    return u"{\"slot\":" + DecimalText(slot) + u",\"key\":" + JsonString(KeyName(keys, slot)) +
           u",\"kind\":" + JsonString(KindName(record.kind)) + KindFieldsJsonOf(record, keys) +
           u",\"text\":" + JsonString(KeyAssignmentText(record, keys)) + u"}";
}

// Gives the members without surrounding braces, because ProfileListingJson places them inside its
// own object. Raw codes stand next to the decoded rate and mode, so an unknown value is still
// visible as a number.
std::u16string SettingsJson(const ProfileSettings& settings) {
    const int hz = ReportRateHz(settings.reportInterval);
    return u"\"reportIntervalCode\":" + DecimalText(settings.reportInterval) + u",\"reportRateHz\":" +
           (hz ? DecimalText(hz) : u"null") + u",\"ambientLightTimeoutSeconds\":" +
           DecimalText(settings.ambientLightTimeout) + u",\"lightingMode\":" +
           JsonString(LightingModeName(settings.lightingMode)) + u",\"lightingModeCode\":" +
           DecimalText(settings.lightingMode) + u",\"extraSettingBytes\":[" + DecimalText(settings.extra[0]) +
           u"," + DecimalText(settings.extra[1]) + u"," + DecimalText(settings.extra[2]) + u"]";
}

}  // namespace

std::u16string KeyName(const KeyTable& keys, int slot) {
    // Checked before the table is indexed, so any int may be passed. A key whose name is blank
    // gets the same kind of label, for example "slot 7", and the result is never empty.
    if (slot < 0 || slot >= kSlotCount) return u"slot " + DecimalText(slot);
    const std::u16string name = Trimmed(TextOf(keys[slot].name));
    return name.empty() ? u"slot " + DecimalText(slot) : name;
}

// Also supplies the text field in KeyJson, so a change of wording here shows in both listings.
std::u16string KeyAssignmentText(const KeyRecord& record, const KeyTable& keys) {
    const std::optional<KeyAssignment> assignment = AssignmentOf(record);
    if (!assignment) return u"unknown kind " + DecimalText(record.kind);
    return std::visit(AssignmentText{keys}, *assignment);
}

std::vector<ProfileFact> ProfileFacts(const ProfileRecord& record, const KeyTable& keys) {
    const ProfileSettings& settings = record.settings;
    std::vector<ProfileFact> facts = {
        {u"Report rate", ReportRateText(settings.reportInterval)},
        {u"Ambient light timeout", AmbientLightText(settings.ambientLightTimeout)},
        {u"Lighting mode", std::u16string(LightingModeName(settings.lightingMode))},
    };
    for (int slot : AssignedSlots(record))
        facts.push_back({KeyName(keys, slot), KeyAssignmentText(record.keys[slot], keys)});
    return facts;
}

// Profiles are counted from 0 in the code and from 1 for the user: profile 0 is headed "Profile
// 1".
std::u16string ProfileListingText(int profile, const ProfileRecord& record, const KeyTable& keys) {
    const ProfileSettings& settings = record.settings;
    std::u16string out = u"Profile " + DecimalText(profile + 1) + u"\n";
    out += u"Report rate: " + ReportRateText(settings.reportInterval) + u"\n";
    out += u"Ambient light timeout: " + AmbientLightText(settings.ambientLightTimeout) + u"\n";
    out += u"Lighting mode: " + std::u16string(LightingModeName(settings.lightingMode)) + u"\n";
    const std::vector<int> slots = AssignedSlots(record);
    // Says so explicitly, so that a profile without assignments does not look like a listing cut
    // short.
    if (slots.empty()) return out + u"All keys do their default.\n";
    for (int slot : slots)
        out += KeyName(keys, slot) + u": " + KeyAssignmentText(record.keys[slot], keys) + u"\n";
    return out;
}

// Writes the whole object on one line with a line break at the end. With no assigned keys the list
// is still there, as "keys":[].
std::u16string ProfileListingJson(int profile, const ProfileRecord& record, const KeyTable& keys) {
    std::vector<std::u16string> entries;
    for (int slot : AssignedSlots(record)) entries.push_back(KeyJson(slot, record.keys[slot], keys));
    return u"{\"profile\":" + DecimalText(profile + 1) + u"," + SettingsJson(record.settings) +
           u",\"keys\":[" + Joined(entries, u",") + u"]}\n";
}

}  // namespace corvane::kbctl
