#include "model/kept_profile.h"

#include <algorithm>
#include <array>

#include "model/device_record.h"
#include "model/key_assignment.h"
#include "model/key_table.h"
#include "model/macro_block_decoder.h"
#include "model/macro_block_encoder.h"
#include "model/macro_editing.h"
#include "model/profile_encoder.h"
#include "model/text_field.h"

namespace corvane {
namespace {

constexpr int kNoPlace = -1;

// A place of a set holds a macro once it has a name or a step.
bool IsFree(const MacroRecord& macro) {
    return macro.stepCount == 0 && TextOf(macro.name).empty();
}

// Whether the keyboard's device record gives key slot an entry of kind: the
// key is the first of its usage (the one the read-back decodes) and the
// entry is of that kind. Records the keyboard gave no entry keep what they
// held before the read-back, and are not the keyboard's.
bool KeyboardEntryIs(const ConfigurationData& data, int profile, int slot, uint8_t kind) {
    const uint16_t usage = data.keyTable[slot].usage;
    if (usage >= kDeviceUsageCount || SlotOfUsageCode(data.keyTable, usage) != slot) return false;
    return data.deviceRecords[profile].entries[usage].bytes[0] == kind;
}

void KeepLaunchPaths(ConfigurationData& data, int profile, const ProfileRecord* file,
                     KeptProfileNotes& notes) {
    ProfileRecord& record = data.profiles[profile];
    for (int slot = 0; slot < kSlotCount; ++slot) {
        KeyRecord& key = record.keys[slot];
        if (key.slot != slot || key.kind != kKindLaunchProgram) continue;
        if (!KeyboardEntryIs(data, profile, slot, kEntryLaunch)) continue;
        const KeyRecord* kept = file != nullptr ? &file->keys[slot] : nullptr;
        if (kept != nullptr && kept->slot == slot && kept->kind == kKindLaunchProgram &&
            !TextOf(kept->text).empty()) {
            SetText(key.text, TextOf(kept->text));
            continue;
        }
        SetText(key.text, u"");
        notes.launchKeysWithoutProgram.push_back(slot);
    }
    notes.profileFileMissing = file == nullptr && !notes.launchKeysWithoutProgram.empty();
}

// The macro a file key record calls, when it is a macro key of its own slot.
int FileMacroOfKey(const ProfileRecord* file, int slot) {
    if (file == nullptr) return kNoPlace;
    const KeyRecord& key = file->keys[slot];
    if (key.slot != slot || key.kind != kKindMacro) return kNoPlace;
    const uint16_t macro = MacroCallOf(key).macro;
    return macro < kMacrosPerSet ? macro : kNoPlace;
}

bool NameTaken(const MacroSet& set, std::u16string_view name, int except) {
    for (int i = 0; i < kMacrosPerSet; ++i)
        if (i != except && !IsFree(set[i]) && TextOf(set[i].name) == name) return true;
    return false;
}

// A keyboard macro without a file macro keeps its slot name, unless a file
// macro is called that already: two macros of one name would share one file.
void GiveUniqueName(MacroSet& set, int place) {
    const std::u16string base(TextOf(set[place].name));
    std::u16string name = base;
    for (int n = 2; NameTaken(set, name, place); ++n) {
        name = base + u"-";
        for (char digit : std::to_string(n)) name += static_cast<char16_t>(digit);
    }
    SetText(set[place].name, name);
}

// Merges the keyboard's macros (the stored set as decoded) with the file's.
class MacroMerge {
  public:
    MacroMerge(ConfigurationData& data, int profile, const KeptProfileFiles& kept, KeptProfileNotes& notes)
        : data_(data),
          profile_(profile),
          file_(kept.macros.get()),
          fileRecord_(kept.record.get()),
          notes_(notes),
          board_(std::make_unique<MacroSet>(data.storedMacroSets[profile])),
          merged_(std::make_unique<MacroSet>()) {
        placeOf_.fill(kNoPlace);
    }

    void Run() {
        PlaceKeyboardMacrosOfFileMacros();
        PlaceFileMacros();
        PlaceOtherKeyboardMacros();
        Compact();
        RenumberMacroKeys();
        TakeOverKeysPastLimit();
        data_.storedMacroSets[profile_] = *merged_;
    }

  private:
    ProfileRecord& Record() { return data_.profiles[profile_]; }

    // A key the keyboard plays a macro with, as the read-back decoded it.
    bool IsMacroKey(int slot) {
        const KeyRecord& key = Record().keys[slot];
        return key.slot == slot && key.kind == kKindMacro &&
               KeyboardEntryIs(data_, profile_, slot, kEntryMacro);
    }

    int FileCounterpart(int slot, int macro) {
        if (file_ == nullptr) return kNoPlace;
        const int called = FileMacroOfKey(fileRecord_, slot);
        if (called != kNoPlace && !taken_[called] && !IsFree((*file_)[called])) return called;
        for (int f = 0; f < kMacrosPerSet; ++f)
            if (!taken_[f] && !IsFree((*file_)[f]) && PlaysAs((*file_)[f], (*board_)[macro], data_.keyTable))
                return f;
        return kNoPlace;
    }

    void PlaceKeyboardMacrosOfFileMacros() {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!IsMacroKey(slot)) continue;
            const uint16_t macro = MacroCallOf(Record().keys[slot]).macro;
            if (macro >= kMacrosPerSet || IsFree((*board_)[macro]) || placeOf_[macro] != kNoPlace) continue;
            const int f = FileCounterpart(slot, macro);
            if (f == kNoPlace) continue;
            const MacroRecord& kept = (*file_)[f];
            if (PlaysAs(kept, (*board_)[macro], data_.keyTable)) {
                (*merged_)[f] = kept;
            } else {
                (*merged_)[f] = (*board_)[macro];
                // A file macro without a name leaves the keyboard's.
                if (!TextOf(kept.name).empty()) SetText((*merged_)[f].name, TextOf(kept.name));
                notes_.macrosChangedOnKeyboard.emplace_back(TextOf((*merged_)[f].name));
            }
            Take(f, true);
            placeOf_[macro] = f;
        }
    }

    void PlaceFileMacros() {
        if (file_ == nullptr) return;
        for (int f = 0; f < kMacrosPerSet; ++f) {
            if (taken_[f] || IsFree((*file_)[f])) continue;
            (*merged_)[f] = (*file_)[f];
            Take(f, false);
        }
    }

    // The keyboard's macros come first: with every place taken, the last file
    // macro no key of the keyboard calls gives its place up, and is named.
    int PlaceForKeyboardMacro() {
        for (int i = 0; i < kMacrosPerSet; ++i)
            if (!taken_[i]) return i;
        for (int i = kMacrosPerSet - 1; i >= 0; --i) {
            if (fromKeyboard_[i]) continue;
            notes_.macrosLeftOut.emplace_back(TextOf((*merged_)[i].name));
            evicted_[i] = true;
            return i;
        }
        return kNoPlace;
    }

    void PlaceOtherKeyboardMacros() {
        for (int macro = 0; macro < kMacrosPerSet; ++macro) {
            if (placeOf_[macro] != kNoPlace || IsFree((*board_)[macro])) continue;
            const int place = PlaceForKeyboardMacro();
            if (place == kNoPlace) break;
            (*merged_)[place] = (*board_)[macro];
            Take(place, true);
            GiveUniqueName(*merged_, place);
            placeOf_[macro] = place;
        }
    }

    void Take(int place, bool fromKeyboard) {
        taken_[place] = true;
        fromKeyboard_[place] = fromKeyboard;
    }

    // The used places of a set are its first ones, in the order kept.
    void Compact() {
        auto compact = std::make_unique<MacroSet>();
        int next = 0;
        for (int i = 0; i < kMacrosPerSet; ++i) {
            numberOf_[i] = taken_[i] ? next : kNoPlace;
            if (taken_[i]) (*compact)[next++] = (*merged_)[i];
        }
        merged_ = std::move(compact);
    }

    void Call(int slot, MacroCall call, int number) {
        call.macro = static_cast<uint16_t>(number);
        call.name = std::u16string(TextOf((*merged_)[number].name));
        Assign(Record().keys[slot], call);
    }

    void RenumberMacroKeys() {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!IsMacroKey(slot)) continue;
            const MacroCall call = MacroCallOf(Record().keys[slot]);
            if (call.macro >= kMacrosPerSet || placeOf_[call.macro] == kNoPlace) continue;
            Call(slot, call, numberOf_[placeOf_[call.macro]]);
        }
    }

    int KeyboardMacroKeys() {
        int count = 0;
        for (int slot = 0; slot < kSlotCount; ++slot) count += IsMacroKey(slot) ? 1 : 0;
        return count;
    }

    void TakeOverKeysPastLimit() {
        if (fileRecord_ == nullptr || file_ == nullptr || KeyboardMacroKeys() < kDeviceMacroKeyLimit) return;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const int f = FileMacroOfKey(fileRecord_, slot);
            if (f == kNoPlace || evicted_[f] || numberOf_[f] == kNoPlace) continue;
            if (!KeyboardEntryIs(data_, profile_, slot, kEntryDefault)) continue;
            Record().keys[slot] = fileRecord_->keys[slot];
            Call(slot, MacroCallOf(fileRecord_->keys[slot]), numberOf_[f]);
            notes_.macroKeysPastLimit.push_back(slot);
        }
    }

    ConfigurationData& data_;
    const int profile_;
    const MacroSet* file_;
    const ProfileRecord* fileRecord_;
    KeptProfileNotes& notes_;
    std::unique_ptr<MacroSet> board_;
    std::unique_ptr<MacroSet> merged_;
    std::array<int, kMacrosPerSet> placeOf_{};   // keyboard macro -> place in merged_
    std::array<int, kMacrosPerSet> numberOf_{};  // place -> macro number after Compact
    std::array<bool, kMacrosPerSet> taken_{};
    std::array<bool, kMacrosPerSet> fromKeyboard_{};
    std::array<bool, kMacrosPerSet> evicted_{};
};

}  // namespace

bool PlaysAs(const MacroRecord& macro, const MacroRecord& played, const KeyTable& keys) {
    auto slots = std::make_unique<MacroSlotRecords>();
    (*slots)[0].inUse = kSlotInUse;
    // A mode without a repeat entry: the part holds the steps only.
    (*slots)[0].playMode = kPlayWhileHeld;
    (*slots)[0].macro = macro;
    const MacroBlock block = BuildMacroBlock(*slots, 1, keys);
    auto decoded = std::make_unique<MacroSlotRecords>();
    DecodeMacroBlock(block.index, block.bytes, *decoded, keys);
    return SameMacroSteps((*decoded)[0].macro, played);
}

void KeepFileMacrosOfUnreadProfile(ConfigurationData& data, int profile, const KeptProfileFiles& kept) {
    if (!IsKeyboardProfile(profile) || kept.macros == nullptr) return;
    MacroSet& stored = data.storedMacroSets[profile];
    for (const MacroRecord& macro : stored)
        if (!IsFree(macro)) return;
    stored = *kept.macros;
}

KeptProfileNotes CompleteFromKeptFiles(ConfigurationData& data, int profile, const KeptProfileFiles& kept) {
    KeptProfileNotes notes;
    if (!IsKeyboardProfile(profile)) return notes;
    KeepLaunchPaths(data, profile, kept.record.get(), notes);
    MacroMerge(data, profile, kept, notes).Run();
    return notes;
}

}  // namespace corvane
