// An apply cut off at every report it sends, through the library's session
// and the protocol to the emulated keyboard: afterwards the keyboard holds
// exactly the profile it held before or exactly the new one, never a mix,
// and an apply reported as done always left the new one.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "firmware.h"
#include "loopback_transport.h"
#include "model/macro_sets.h"
#include "model/profile_operations.h"
#include "model_fixture.h"
#include "random_profile.h"
#include "session_device_library.h"

namespace corvane {
namespace {

using namespace corvane::testing;
using talvern::emulator::KeyboardMemory;
using talvern::emulator::ProfileMemory;

constexpr int kProfile = 1;

// One keyboard and the program's whole path to it.
struct Keyboard {
    explicit Keyboard(const KeyboardMemory& held) {
        memory = held;
        EXPECT_TRUE(device.OpenOxDevice());
    }
    // Applies profile p of data (the working set loaded from its stored set)
    // with the link cut after that many reports, or whole without.
    ApplyResult Apply(const ConfigurationData& data, std::optional<size_t> cut = std::nullopt) {
        auto copy = std::make_unique<ConfigurationData>(data);
        LoadWorkingMacroSet(*copy, kProfile);
        opener.last_link->break_after_sends = cut;
        return ApplyProfile(device, host, *copy, kProfile, [](int) {});
    }
    size_t reportsSent() const { return opener.last_link->sent; }

    talvern::testing::ManualPacer pacer;
    KeyboardMemory memory;
    talvern::emulator::Firmware firmware{memory, {}, [this] { return pacer.now_ms; }};
    EmulatorOpener opener{firmware};
    talvern::DeviceSession session{opener, pacer};
    SessionDeviceLibrary device{session};
    PacedHost host{pacer};
};

struct Tally {
    int cuts = 0;
    int old = 0;
    int fresh = 0;
    int mixed = 0;
    int appliedButNotNew = 0;
};

// Applies after over a keyboard that holds before, cut after 0, 1, ... every report.
Tally Sweep(const ConfigurationData& before, const ConfigurationData& after) {
    Keyboard seeded(KeyboardMemory{});
    EXPECT_EQ(seeded.Apply(before), ApplyResult::kApplied);
    const KeyboardMemory old = seeded.memory;

    Keyboard whole(old);
    EXPECT_EQ(whole.Apply(after), ApplyResult::kApplied);
    const ProfileMemory fresh = whole.memory.profiles[kProfile];
    EXPECT_NE(fresh, old.profiles[kProfile]) << "the two profiles differ";
    const size_t reports = whole.reportsSent();

    Tally tally;
    for (size_t cut = 0; cut <= reports; ++cut) {
        Keyboard keyboard(old);
        const ApplyResult result = keyboard.Apply(after, cut);
        const ProfileMemory& held = keyboard.memory.profiles[kProfile];
        ++tally.cuts;
        if (held == old.profiles[kProfile]) {
            ++tally.old;
        } else if (held == fresh) {
            ++tally.fresh;
        } else {
            ++tally.mixed;
            ADD_FAILURE() << "a mix after " << cut << " of " << reports << " reports";
        }
        if (result == ApplyResult::kApplied && held != fresh) ++tally.appliedButNotNew;
    }
    std::printf("cut-off sweep: %d cut points, %d old, %d new, %d mixed\n", tally.cuts, tally.old,
                tally.fresh, tally.mixed);
    return tally;
}

void ExpectAllOrNothing(const Tally& tally) {
    EXPECT_EQ(tally.mixed, 0);
    EXPECT_EQ(tally.appliedButNotNew, 0);
    EXPECT_GT(tally.old, 0);
    EXPECT_GT(tally.fresh, 0);
}

std::unique_ptr<ConfigurationData> RandomProfile(unsigned seed) {
    auto data = FreshConfiguration();
    FillRandomProfile(*data, kProfile, seed);
    data->storedMacroSets[kProfile] = data->workingMacroSet;
    return data;
}

TEST(ApplyCutOff, AtEveryReportLeavesTheOldProfileOrTheNew) {
    ExpectAllOrNothing(Sweep(*RandomProfile(7), *RandomProfile(8)));
}

TEST(ApplyCutOff, OfTheLargestMacroBlockLeavesTheOldProfileOrTheNew) {
    auto largest = FreshConfiguration();
    for (int m = 0; m < kDeviceMacroSlots; ++m) {
        largest->storedMacroSets[kProfile][m] = TypingMacro(u"long", 58 + m, 100);
        largest->profiles[kProfile].keys[m] = MacroKey(m, m, kPlayTimes, 99, u"long");
    }
    ExpectAllOrNothing(Sweep(*RandomProfile(9), *largest));
}

TEST(ApplyCutOff, ToAProfileWithoutMacrosLeavesTheOldProfileOrTheNew) {
    auto plain = FreshConfiguration();
    plain->profiles[kProfile].keys[58] = SimpleKind(58, kKindDisabled, plain->keyTable);
    ExpectAllOrNothing(Sweep(*RandomProfile(10), *plain));
}

}  // namespace
}  // namespace corvane
