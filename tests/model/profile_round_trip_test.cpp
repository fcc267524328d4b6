// Applying a random valid profile and reading it back from the same keyboard
// gives the same assignments.
#include <gtest/gtest.h>

#include "fake_device_library.h"
#include "model/profile_operations.h"
#include "model/relabelling.h"
#include "model_fixture.h"
#include "random_profile.h"

namespace corvane {
namespace {

using namespace corvane::testing;

// A failed ASSERT returns from this function only, so the loop in the test goes on with the next
// seed. The profile is written from one configuration and read into another, so a match has to
// come through the device.
void RoundTrip(unsigned seed, LayoutGroup layout) {
    auto sent = FreshConfiguration();
    RelabelForLayout(sent->keyTable, layout);
    FillRandomProfile(*sent, 0, seed);
    FakeDeviceLibrary device;
    RecordingHost host;
    ASSERT_EQ(ApplyProfile(device, host, *sent, 0, [](int) {}), ApplyResult::kApplied);

    auto read = FreshConfiguration();
    // Relabelled like the sent table, because a target's slot, virtual key and usage come from it
    // and are compared exactly.
    RelabelForLayout(read->keyTable, layout);
    ASSERT_TRUE(ReadProfileFromKeyboard(device, *read, 0, EnglishMultimediaKeyTexts()));
    ExpectSameProfile(*sent, *read, 0);
}

TEST(ProfileRoundTrip, RandomProfilesComeBackUnchanged) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RoundTrip(seed, seed % 2 ? kLayoutUs : kLayoutGerman);
    }
}

}  // namespace
}  // namespace corvane
