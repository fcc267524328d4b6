/*
 * Judges the bytes of a profile, profile macro or single macro file before they are taken. The
 * public functions check the exact size first, then decode into a copy of their own and go through
 * its fields; macro images also have their step count read from the raw bytes before decoding. A
 * checker returns nullopt when it finds nothing wrong, otherwise a text fragment, and the callers
 * put the place in front of it. The caller's record or set is assigned after the last check, so a
 * refused file leaves it untouched.
 */
#include "tools/kbctl/input_checks.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>

#include "bytes/byte_io.h"
#include "model/key_assignment.h"
#include "model/macro_image.h"
#include "model/multimedia_functions.h"
#include "model/profile_image.h"
#include "model/relabelling.h"
#include "tools/kbctl/decimal_text.h"

namespace corvane::kbctl {
namespace {

// The refusal text in MacroCallProblem spells out "1 to 99", so the two have to change together.
constexpr int kMostRepeats = 99;

// Runs before any decoding, because the later steps count on the exact length: the fixed offset in
// MacroImageProblem and the subspans in TakeProfileMacroFile would otherwise reach past a short
// file.
std::optional<std::u16string> CheckSize(std::span<const uint8_t> bytes, std::size_t expected,
                                        std::u16string_view what) {
    if (bytes.size() == expected) return std::nullopt;
    return u"wrong size for " + std::u16string(what) + u": " +
           DecimalText(static_cast<long long>(bytes.size())) + u" bytes instead of " +
           DecimalText(static_cast<long long>(expected));
}

bool OneOf(uint8_t value, std::initializer_list<uint8_t> choices) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

std::optional<std::u16string> SettingsProblem(const ProfileSettings& settings) {
    if (!OneOf(settings.reportInterval,
               {kReportInterval1000Hz, kReportInterval500Hz, kReportInterval250Hz, kReportInterval125Hz}))
        return u"report interval " + DecimalText(settings.reportInterval) + u" is not 0, 2, 4 or 8";
    if (!OneOf(settings.ambientLightTimeout, {0, 20, 60}))
        return u"ambient light timeout " + DecimalText(settings.ambientLightTimeout) + u" is not 0, 20 or 60";
    if (!OneOf(settings.lightingMode, {kLightingRipple, kLightingSave}))
        return u"lighting mode " + DecimalText(settings.lightingMode) + u" is not 0 or 1";
    return std::nullopt;
}

// The keyboard sends the low byte of the target usage: 0 sends only the
// modifiers, anything else must be a key's.
std::optional<std::u16string> SingleKeyProblem(const KeyCombination& combination, const KeyTable& keys) {
    const uint16_t usage = combination.targetUsage;
    if (usage == 0 || SlotOfUsageCode(keys, usage) != kNoSlot) return std::nullopt;
    return u"target usage " + DecimalText(usage) + u" is no key's";
}

// The repeat count travels with play once and play N times only.
std::optional<std::u16string> MacroCallProblem(const MacroCall& call) {
    // Macro numbers count from 0 here, so kMacrosPerSet itself is already refused.
    if (call.macro >= kMacrosPerSet) return u"macro number " + DecimalText(call.macro);
    if (call.playMode < kPlayOnce || call.playMode > kPlayToggle)
        return u"play mode " + DecimalText(call.playMode) + u" is not 1 to 4";
    // In the other play modes the count is not looked at: kPlayToggle with a repeat count of 0
    // passes, while kPlayTimes with 0 or 100 is refused.
    const bool counted = call.playMode == kPlayOnce || call.playMode == kPlayTimes;
    if (counted && (call.repeatCount < 1 || call.repeatCount > kMostRepeats))
        return u"repeat count " + DecimalText(call.repeatCount) + u" is not 1 to 99";
    return std::nullopt;
}

std::optional<std::u16string> KeyRecordProblem(const KeyRecord& key, int slot, const KeyTable& keys) {
    // This bound relies on kKindDisabled being the highest kind; a kind added above it would be
    // refused here.
    if (key.kind > kKindDisabled) return u"unknown kind " + DecimalText(key.kind);
    // Must stay ahead of the slot test: a default record may carry any slot byte and is accepted
    // without a look at its other fields.
    if (key.kind == kKindDefault) return std::nullopt;
    if (key.slot != slot) return u"slot byte " + DecimalText(key.slot);
    if (key.kind == kKindSingleKey) return SingleKeyProblem(KeyCombinationOf(key), keys);
    if (key.kind == kKindMacro) return MacroCallProblem(MacroCallOf(key));
    // Decoded for whatever kind is left, but judged for multimedia alone; a disabled record passes
    // with any function number.
    const uint16_t function = MultimediaFunctionKeyOf(key).function;
    if (key.kind == kKindMultimedia && function >= kMultimediaFunctionCount)
        return u"function number " + DecimalText(function);
    return std::nullopt;
}

std::optional<std::u16string> ProfileRecordProblem(const ProfileRecord& record, const KeyTable& keys) {
    for (uint8_t byte : record.header)
        if (byte != 0) return u"not a profile file: its header is not zero";
    if (auto problem = SettingsProblem(record.settings)) return problem;
    // The first bad record ends the loop. If record 5 is assigned but carries slot byte 7, the
    // text becomes "key record 5: slot byte 7"; slots are shown counting from 0.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (auto problem = KeyRecordProblem(record.keys[slot], slot, keys))
            return u"key record " + DecimalText(slot) + u": " + *problem;
    }
    return std::nullopt;
}

std::optional<std::u16string> StepProblem(const MacroStep& step) {
    switch (step.kind) {
        case kStepKey:
            // kNoSlot is let through as well, so a key step without a key is valid. The cast keeps
            // the comparison unsigned, so a huge value cannot pass as a negative one.
            if (step.value >= static_cast<uint32_t>(kSlotCount) && step.value != kNoSlot)
                return u"key slot " + DecimalText(step.value) + u" is no key";
            if (step.direction != kKeyDown && step.direction != kKeyUp)
                return u"direction " + DecimalText(step.direction) + u" is not 0 or 1";
            return std::nullopt;
        case kStepDelay:
        case kStepMouseButton:
        case kStepMouseWheel:
            // Delay and mouse steps are accepted with any value and direction.
            return std::nullopt;
        default:
            return u"kind " + DecimalText(step.kind) + u" is no step";
    }
}

// Reading an image caps the step count, so it is looked at in the image.
std::optional<std::u16string> MacroImageProblem(std::span<const uint8_t> image) {
    ByteReader reader(image);
    // Takes the field's offset from the struct, so the image must keep stepCount at the same place
    // as MacroRecord does, low byte first.
    reader.Skip(offsetof(MacroRecord, stepCount));
    const unsigned count = reader.U16Le();
    if (count > kMacroStepCapacity)
        return u"step count " + DecimalText(count) + u" is more than a macro holds";
    auto macro = std::make_unique<MacroRecord>();
    // A second reader is needed because the first has already moved past the step count.
    ByteReader whole(image);
    if (!ReadMacroImage(whole, *macro)) return u"the macro cannot be read";
    for (int i = 0; i < macro->stepCount; ++i)
        if (auto problem = StepProblem(macro->steps[i]))
            return u"step " + DecimalText(i + 1) + u": " + *problem;
    return std::nullopt;
}

}  // namespace

std::optional<std::u16string> TakeProfileFile(std::span<const uint8_t> bytes, const KeyTable& keys,
                                              ProfileRecord& record) {
    if (auto problem = CheckSize(bytes, kProfileImageSize, u"a profile file")) return problem;
    auto read = std::make_unique<ProfileRecord>();
    ByteReader reader(bytes);
    if (!ReadProfileImage(reader, *read)) return u"the profile file cannot be read";
    // Has to come before ProfileRecordProblem, so that the target keys are judged, and the record
    // is handed over, in the form this call leaves them.
    ReadOldGermanLayoutRecord(*read);
    if (auto problem = ProfileRecordProblem(*read, keys)) return problem;
    record = *read;
    return std::nullopt;
}

std::optional<std::u16string> TakeProfileMacroFile(std::span<const uint8_t> bytes, MacroSet& set) {
    if (auto problem = CheckSize(bytes, kMacroSetImageSize, u"a profile macro file")) return problem;
    // Looks at each macro in the raw bytes before the set is decoded, since decoding would hide an
    // excessive step count. Macro index 1 starts at kMacroImageSize and is reported as "macro 2".
    for (int macro = 0; macro < kMacrosPerSet; ++macro)
        if (auto problem = MacroImageProblem(bytes.subspan(macro * kMacroImageSize, kMacroImageSize)))
            return u"macro " + DecimalText(macro + 1) + u": " + *problem;
    auto read = std::make_unique<MacroSet>();
    ByteReader reader(bytes);
    if (!ReadMacroSetImage(reader, *read)) return u"the profile macro file cannot be read";
    set = *read;
    return std::nullopt;
}

std::optional<std::u16string> CheckMacroFile(std::span<const uint8_t> bytes) {
    if (auto problem = CheckSize(bytes, kMacroImageSize, u"a macro file")) return problem;
    return MacroImageProblem(bytes);
}

}  // namespace corvane::kbctl
