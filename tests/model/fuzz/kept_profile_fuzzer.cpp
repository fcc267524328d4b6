// A profile read back from the keyboard completed from files that may hold
// anything (a profile file and a profile macro file are the user's files):
// whatever both say, every key the keyboard plays a macro with ends calling
// a macro of the set under its name, the set keeps its macros in its first
// places, and the keyboard's launch keys have the program the file names
// for them or none.
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz_check.h"
#include "model/configuration_data.h"
#include "model/device_record.h"
#include "model/key_assignment.h"
#include "model/kept_profile.h"
#include "model/key_table.h"
#include "model/text_field.h"

namespace {

using namespace corvane;

// The input's bytes one after another, zeros once it is used up.
class Bytes {
  public:
    explicit Bytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint8_t Next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }

  private:
    std::span<const uint8_t> bytes_;
    std::size_t at_ = 0;
};

KeyRecord KeyOf(Bytes& in, int slot) {
    KeyRecord key{};
    const uint8_t kind = in.Next();
    key.kind = kind % 7;
    key.slot = static_cast<uint8_t>(kind & 0x80 ? in.Next() % 120 : slot);
    key.first = in.Next() % 20;  // macro numbers past the set too
    key.second = in.Next() % 5;
    key.third = in.Next();
    if (key.kind == kKindLaunchProgram && in.Next() % 2) SetText(key.text, u"C:\\p.exe");
    return key;
}

void FillSet(Bytes& in, MacroSet& set) {
    static const char16_t* const kNames[] = {u"", u"a", u"b", u"macro01", u"macro02"};
    for (MacroRecord& macro : set) {
        SetText(macro.name, kNames[in.Next() % 5]);
        macro.stepCount = in.Next() % 6;
        for (int i = 0; i < macro.stepCount; ++i) {
            MacroStep& step = macro.steps[i];
            step.kind = in.Next() % 5;
            step.value = in.Next() % 120;
            step.direction = in.Next() % 2;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto config = std::make_unique<ConfigurationData>();
    const KeyTable keys = config->keyTable;
    *config = ConfigurationData{};
    config->keyTable = keys;
    Bytes in(std::span<const uint8_t>(data, size));
    ProfileRecord& profile = config->profiles[0];
    // Only some keys are set: the input stays short.
    for (int n = in.Next() % 24; n > 0; --n) {
        const int slot = in.Next() % kSlotCount;
        profile.keys[slot] = KeyOf(in, slot);
    }
    // The keyboard's entries: most keys read back are the keyboard's, some
    // records were left as they were.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyRecord& key = profile.keys[slot];
        const uint16_t usage = config->keyTable[slot].usage;
        if (usage >= kDeviceUsageCount || key.slot != slot || in.Next() % 4 == 0) continue;
        const uint8_t kind = key.kind == kKindMacro           ? kEntryMacro
                             : key.kind == kKindLaunchProgram ? kEntryLaunch
                                                              : 0;
        config->deviceRecords[0].entries[usage].bytes[0] = kind;
    }
    FillSet(in, config->storedMacroSets[0]);
    KeptProfileFiles kept;
    if (in.Next() % 4 != 0) {
        kept.record = std::make_unique<ProfileRecord>();
        for (int n = in.Next() % 24; n > 0; --n) {
            const int slot = in.Next() % kSlotCount;
            kept.record->keys[slot] = KeyOf(in, slot);
        }
    }
    if (in.Next() % 4 != 0) {
        kept.macros = std::make_unique<MacroSet>();
        FillSet(in, *kept.macros);
    }
    static ProfileRecord before;
    before = profile;
    static MacroSet boardSet;
    boardSet = config->storedMacroSets[0];

    const KeptProfileNotes notes = CompleteFromKeptFiles(*config, 0, kept);

    const MacroSet& set = config->storedMacroSets[0];
    bool freeSeen = false;
    for (const MacroRecord& macro : set) {
        const bool free = macro.stepCount == 0 && TextOf(macro.name).empty();
        FUZZ_CHECK(!(freeSeen && !free));
        freeSeen = freeSeen || free;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyRecord& key = profile.keys[slot];
        if (key.slot != slot) continue;
        const uint16_t usage = config->keyTable[slot].usage;
        if (usage >= kDeviceUsageCount || SlotOfUsageCode(config->keyTable, usage) != slot) continue;
        const uint8_t entry = config->deviceRecords[0].entries[usage].bytes[0];
        const KeyRecord& was = before.keys[slot];
        if (entry == kEntryMacro && key.kind == kKindMacro && was.kind == kKindMacro && was.slot == slot &&
            was.first < kMacrosPerSet &&
            (boardSet[was.first].stepCount != 0 || !TextOf(boardSet[was.first].name).empty())) {
            FUZZ_CHECK(key.first < kMacrosPerSet);
            FUZZ_CHECK(set[key.first].stepCount != 0 || !TextOf(set[key.first].name).empty());
            FUZZ_CHECK(TextOf(key.text) == TextOf(set[key.first].name));
        }
        if (entry == kEntryLaunch && key.kind == kKindLaunchProgram && was.kind == kKindLaunchProgram) {
            const std::u16string_view text = TextOf(key.text);
            const bool fromFile = kept.record && kept.record->keys[slot].kind == kKindLaunchProgram &&
                                  kept.record->keys[slot].slot == slot &&
                                  TextOf(kept.record->keys[slot].text) == text;
            FUZZ_CHECK(text.empty() || fromFile);
        }
    }
    FUZZ_CHECK(notes.macroKeysPastLimit.size() <= kSlotCount);
    return 0;
}
