#include "tools/kbctl/input_checks.h"

#include <cstddef>
#include <memory>

#include "model/byte_io.h"
#include "model/key_assignment.h"
#include "model/macro_image.h"
#include "model/multimedia_functions.h"
#include "model/profile_image.h"
#include "tools/kbctl/decimal_text.h"

namespace corvane::kbctl {
namespace {

std::optional<std::u16string> CheckSize(std::span<const uint8_t> bytes, std::size_t expected,
                                        std::u16string_view what) {
    if (bytes.size() == expected) return std::nullopt;
    return u"wrong size for " + std::u16string(what) + u": " +
           DecimalText(static_cast<long long>(bytes.size())) + u" bytes instead of " +
           DecimalText(static_cast<long long>(expected));
}

std::optional<std::u16string> KeyRecordProblem(const KeyRecord& key, int slot) {
    if (key.kind > kKindDisabled) return u"unknown kind " + DecimalText(key.kind);
    if (key.kind == kKindDefault) return std::nullopt;
    if (key.slot != slot) return u"slot byte " + DecimalText(key.slot);
    const uint16_t macro = MacroCallOf(key).macro;
    if (key.kind == kKindMacro && macro >= kMacrosPerSet) return u"macro number " + DecimalText(macro);
    const uint16_t function = MultimediaFunctionKeyOf(key).function;
    if (key.kind == kKindMultimedia && function >= kMultimediaFunctionCount)
        return u"function number " + DecimalText(function);
    return std::nullopt;
}

std::optional<std::u16string> ProfileRecordProblem(const ProfileRecord& record) {
    for (uint8_t byte : record.header)
        if (byte != 0) return u"not a profile file: its header is not zero";
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (auto problem = KeyRecordProblem(record.keys[slot], slot))
            return u"key record " + DecimalText(slot) + u": " + *problem;
    }
    return std::nullopt;
}

// Reading an image caps the step count, so it is looked at in the image.
std::optional<std::u16string> MacroImageProblem(std::span<const uint8_t> image) {
    ByteReader reader(image);
    reader.Skip(offsetof(MacroRecord, stepCount));
    const unsigned count = reader.U16Le();
    if (count > kMacroStepCapacity)
        return u"step count " + DecimalText(count) + u" is more than a macro holds";
    return std::nullopt;
}

}  // namespace

std::optional<std::u16string> TakeProfileFile(std::span<const uint8_t> bytes, ProfileRecord& record) {
    if (auto problem = CheckSize(bytes, kProfileImageSize, u"a profile file")) return problem;
    auto read = std::make_unique<ProfileRecord>();
    ByteReader reader(bytes);
    if (!ReadProfileImage(reader, *read)) return u"the profile file cannot be read";
    if (auto problem = ProfileRecordProblem(*read)) return problem;
    record = *read;
    return std::nullopt;
}

std::optional<std::u16string> TakeProfileMacroFile(std::span<const uint8_t> bytes, MacroSet& set) {
    if (auto problem = CheckSize(bytes, kMacroSetImageSize, u"a profile macro file")) return problem;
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
