// The profile operations against the emulated keyboard through the device
// protocol: applying profiles with macros, reading everything back, same
// assignments.
#include <gtest/gtest.h>

#include "firmware.h"
#include "loopback_transport.h"
#include "model/macro_sets.h"
#include "model/profile_operations.h"
#include "model/text_field.h"
#include "model_fixture.h"
#include "random_profile.h"
#include "session_device_library.h"

namespace corvane {
namespace {

using namespace corvane::testing;

// The members form a chain and are declared in the order they need each other: firmware works on
// memory and reads the pacer's clock, the opener leads to the firmware, the session uses the
// opener, and the device library uses the session. Reordering them would hand out references to
// members not yet built.
class EmulatorRoundTrip : public ::testing::Test {
  protected:
    talvern::testing::ManualPacer pacer;
    talvern::emulator::KeyboardMemory memory;
    talvern::emulator::Firmware firmware{memory, {}, [this] { return pacer.now_ms; }};
    EmulatorOpener opener{firmware};
    talvern::DeviceSession session{opener, pacer};
    SessionDeviceLibrary device{session};
    PacedHost host{pacer};
    // Profile numbers in the order ApplyProfile reported them through its callback.
    std::vector<int> savedFiles;

    void SetUp() override { ASSERT_TRUE(device.OpenOxDevice()); }

    // The macros are taken from the profile's stored set, so a test must fill that set before
    // calling this. A failed assertion leaves just this helper, not the calling test.
    void Apply(ConfigurationData& data, int profile) {
        LoadWorkingMacroSet(data, profile);
        ASSERT_EQ(ApplyProfile(device, host, data, profile, [&](int p) { savedFiles.push_back(p); }),
                  ApplyResult::kApplied);
    }

    // Passes lastUsed as the answer to which profile was used last.
    ReadBackResult ReadBack(ConfigurationData& data, int lastUsed) {
        return ReadBackAllKeyboardData(device, data,
                                       {true, EnglishMultimediaKeyTexts(), [=] { return lastUsed; }});
    }
};

TEST_F(EmulatorRoundTrip, EveryProfileComesBackWithItsMacros) {
    auto sent = FreshConfiguration();
    for (int p = 0; p < kKeyboardProfileCount; ++p) {
        FillRandomProfile(*sent, p, 100 + p);
        // The random macros are made in the working set, which Apply reloads from the stored one;
        // without this copy they would be lost.
        sent->storedMacroSets[p] = sent->workingMacroSet;
        Apply(*sent, p);
    }
    EXPECT_EQ(savedFiles, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(memory.current_profile, 3);

    // Read into a fresh configuration, so nothing that was sent can be mistaken for something read
    // back.
    auto read = FreshConfiguration();
    const ReadBackResult result = ReadBack(*read, 3);
    for (bool ok : result.profileRead) EXPECT_TRUE(ok);
    EXPECT_EQ(result.firmware.major, memory.firmware.major);
    EXPECT_EQ(result.firmware.minor, memory.firmware.minor);
    for (int p = 0; p < kKeyboardProfileCount; ++p) {
        SCOPED_TRACE(p);
        // There is one working set for all profiles, and it still holds the macros of the last one
        // applied. The macros of profile p are put back before comparing.
        sent->workingMacroSet = sent->storedMacroSets[p];
        ExpectSameProfile(*sent, *read, p);
    }
    EXPECT_EQ(host.notices, 0);
}

// Two pairs of keys share a macro each. The keyboard's block holds a copy for each key, so reading
// back has to recognise equal macros and join them again.
TEST_F(EmulatorRoundTrip, SharedMacroIsStoredOnceAndPlayModesSurvive) {
    auto sent = FreshConfiguration();
    MacroSet& set = sent->storedMacroSets[1];
    set[4] = TypingMacro(u"hold", 58, 6);
    set[7] = TypingMacro(u"long", 59, 100);
    ProfileRecord& p = sent->profiles[1];
    p.keys[0] = MacroKey(0, 4, kPlayWhileHeld, 1, u"hold");
    p.keys[1] = MacroKey(1, 4, kPlayWhileHeld, 1, u"hold");
    p.keys[2] = MacroKey(2, 7, kPlayTimes, 99, u"long");
    p.keys[3] = MacroKey(3, 7, kPlayToggle, 1, u"long");
    Apply(*sent, 1);
    // 6 + 6 + 100 + 100 steps and one further entry make 213 entries of three bytes, 639 in all.
    EXPECT_EQ(memory.profiles[1].macro_block.size(), (6u + 6 + 100 + 100 + 1) * 3);  // one slot per key
    EXPECT_GE(pacer.slept_ms, 500u);

    auto read = FreshConfiguration();
    ReadBack(*read, 1);
    const KeyRecord* keys = read->profiles[1].keys;
    // Compared with one another and not with 4 and 7, because reading back may number the macros
    // anew.
    EXPECT_EQ(keys[0].first, keys[1].first);
    EXPECT_EQ(keys[2].first, keys[3].first);
    EXPECT_NE(keys[0].first, keys[2].first);
    EXPECT_EQ(keys[0].second, kPlayWhileHeld);
    EXPECT_EQ(keys[2].second, kPlayTimes);
    EXPECT_EQ(keys[2].third, 99);
    EXPECT_EQ(keys[3].second, kPlayToggle);
    // Profile 1 was named as the last used, so its macros are expected in the working set as well.
    EXPECT_EQ(read->workingMacroSet[keys[2].first].stepCount, 100);
    // The key's text has to agree with the name of the macro it points to after the numbering has
    // changed.
    EXPECT_EQ(TextOf(keys[1].text), TextOf(read->storedMacroSets[1][keys[1].first].name));
    EXPECT_EQ(read->storedMacroSets[1][2].stepCount, 0);  // two macros, nothing more
}

}  // namespace
}  // namespace corvane
