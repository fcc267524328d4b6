#include "random_profile.h"

#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "model/multimedia_functions.h"

namespace corvane::testing {
namespace {

// Left Ctrl, Shift and Alt as targets read back as modifiers: the entry
// cannot tell them apart.
bool UsableTarget(uint16_t usage) {
    return usage < kDeviceUsageCount && usage != kUsageLeftCtrl && usage != kUsageLeftShift &&
           usage != kUsageLeftAlt;
}

class RandomProfile {
  public:
    explicit RandomProfile(unsigned seed) : random_(seed) {}

    void Fill(ConfigurationData& data, int profile) {
        for (int m = 0; m < kMacrosPerSet; ++m) data.workingMacroSet[m] = Macro(m);
        ProfileRecord& p = data.profiles[profile];
        // Braced initialisers are evaluated left to right, so these six draws keep a fixed order
        // for a seed.
        p.settings = {Pick({0, 2, 4, 8}), Pick({0, 20, 60}), Pick({0, 1}), {Byte(), Byte(), Byte()}};
        int macroKeys = 0;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // Slots without an entry draw nothing and keep the record they had; ExpectSameProfile
            // skips them by the same test.
            if (data.keyTable[slot].usage == 0 || data.keyTable[slot].usage >= kDeviceUsageCount) continue;
            uint8_t kind = static_cast<uint8_t>(Below(6));
            // Macro keys past the keyboard's ten have their own test.
            if (kind == kKindMacro && macroKeys == 9) kind = kKindDisabled;
            if (kind == kKindMacro) ++macroKeys;
            p.keys[slot] = Key(slot, kind, data.keyTable);
        }
    }

  private:
    // The distribution includes both ends, hence n - 1: Below(6) gives 0 to 5. n must be at least
    // 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    uint8_t Byte() { return static_cast<uint8_t>(Below(256)); }
    uint8_t Pick(std::initializer_list<uint8_t> values) { return values.begin()[Below(int(values.size()))]; }

    // Delays in whole units and keys of the table come back exactly. Short
    // macros often share their pattern of presses.
    MacroRecord Macro(int m) {
        MacroRecord macro{};
        // Odd macros get 1 to 4 steps, even ones 1 to 100; steps past the count stay zero.
        macro.stepCount = static_cast<uint16_t>(m % 2 ? 1 + Below(4) : 1 + Below(100));
        for (int i = 0; i < macro.stepCount; ++i) {
            MacroStep& s = macro.steps[i];
            s.kind = Below(3) == 0 ? kStepDelay : kStepKey;
            // Delays run from 50 * 1 = 50 to 50 * 2000 = 100000; a key step holds a number from 0
            // to 113.
            s.value = s.kind == kStepDelay ? 50u * (1 + Below(2000)) : static_cast<uint32_t>(Below(114));
            s.direction = s.kind == kStepKey ? static_cast<uint8_t>(Below(2)) : 0;
        }
        return macro;
    }

    KeyRecord Key(int slot, uint8_t kind, const KeyTable& keys) {
        KeyRecord r{};
        r.kind = kind;
        r.slot = static_cast<uint8_t>(slot);
        if (kind == kKindSingleKey) {
            int target = Below(114);
            while (!UsableTarget(keys[target].usage)) target = Below(114);
            uint8_t modifiers = static_cast<uint8_t>((Below(2) ? kModCtrl : 0) | (Below(2) ? kModShift : 0));
            // Alt is drawn only when Ctrl and Shift are not both set, so a combination has at most
            // two modifiers.
            if (!(modifiers & kModCtrl) || !(modifiers & kModShift)) modifiers |= Below(2) ? kModAlt : 0;
            // Slot in the high byte, virtual key in the low one: slot 58 with key 0x41 gives
            // 0x3A41.
            r.first = static_cast<uint16_t>(target << 8 | keys[target].virtualKey);
            r.second = keys[target].usage;
            r.third = modifiers;
        } else if (kind == kKindMultimedia) {
            r.second = static_cast<uint16_t>(Below(kMultimediaFunctionCount));
        } else if (kind == kKindMacro) {
            r.first = static_cast<uint16_t>(Below(kMacrosPerSet));
            r.second = static_cast<uint16_t>(1 + Below(4));
            // kPlayTimes draws a count from 2 to 99; the other play modes hold 1.
            r.third = r.second == kPlayTimes ? static_cast<uint16_t>(2 + Below(98)) : 1;
        }
        return r;
    }

    std::mt19937 random_;
};

bool SameSteps(const MacroRecord& a, const MacroRecord& b) {
    if (a.stepCount != b.stepCount) return false;
    for (int i = 0; i < a.stepCount; ++i) {
        if (a.steps[i].kind != b.steps[i].kind || a.steps[i].value != b.steps[i].value ||
            a.steps[i].direction != b.steps[i].direction)
            return false;
    }
    return true;
}

void ExpectSameAssignment(const ConfigurationData& sent, const ConfigurationData& read, int profile,
                          int slot) {
    const KeyRecord& a = sent.profiles[profile].keys[slot];
    const KeyRecord& b = read.profiles[profile].keys[slot];
    SCOPED_TRACE(::testing::Message() << "slot " << slot << " kind " << int(a.kind));
    ASSERT_EQ(b.kind, a.kind);
    if (a.kind == kKindDefault) return;
    EXPECT_EQ(b.slot, slot);
    if (a.kind == kKindSingleKey) {
        EXPECT_EQ(b.first, a.first);
        EXPECT_EQ(b.second, a.second);
        EXPECT_EQ(b.third, a.third);
    } else if (a.kind == kKindMultimedia) {
        EXPECT_EQ(b.second, a.second);
        // Key() leaves first at zero for multimedia, so the value read back is checked against the
        // function table, not the sent record.
        EXPECT_EQ(b.first, kMultimediaFunctions[a.second].virtualKey);
    } else if (a.kind == kKindMacro) {
        EXPECT_EQ(b.second, a.second);
        if (a.second == kPlayOnce || a.second == kPlayTimes) {
            EXPECT_EQ(b.third, a.third);
        }
        // The two indexes may differ: the sent one points into the working set, the one read back
        // into the profile's stored set. So the steps are compared, not the numbers.
        EXPECT_TRUE(SameSteps(read.storedMacroSets[profile][b.first], sent.workingMacroSet[a.first]));
    }
}

}  // namespace

void FillRandomProfile(ConfigurationData& data, int profile, unsigned seed) {
    RandomProfile(seed).Fill(data, profile);
}

void ExpectSameProfile(const ConfigurationData& sent, const ConfigurationData& read, int profile) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (sent.keyTable[slot].usage == 0 || sent.keyTable[slot].usage >= kDeviceUsageCount) continue;
        ExpectSameAssignment(sent, read, profile, slot);
    }
    const ProfileSettings& a = sent.profiles[profile].settings;
    const ProfileSettings& b = read.profiles[profile].settings;
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
}

}  // namespace corvane::testing
