/*
 * Binds the device library from a complete, a partial and a nonexistent file, and checks the
 * result, the notices and what calls through the binding do afterwards. RecordingHostServices
 * collects the notices, so they can be compared by text, caption and kind. Bind comes first in
 * each of these cases; the entry calls then either reach the fake library or return false.
 */
#include "device/device_library_binding.h"

#include <gtest/gtest.h>

#include "model/host_services.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/wine_paths.h"

namespace corvane {
namespace {

using test::RecordingHostServices;
using test::WindowsPath;

TEST(DeviceLibraryBinding, CompleteLibraryBindsEveryEntrySilently) {
    RecordingHostServices notices;
    DeviceLibraryBinding binding;
    ASSERT_EQ(binding.Bind(WindowsPath(FAKE_COMPLETE_DLL), notices, L"CorvaneSE"), BindResult::Bound);
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(binding.BoundCount(), DeviceLibraryBinding::kEntryCount);

    EXPECT_TRUE(binding.OpenOxDevice());
    uint8_t version[32] = {};
    // The fake library fills the buffer; its first two bytes are 1 and 5.
    ASSERT_TRUE(binding.GetFwVersion(version));
    EXPECT_EQ(version[0], 1);
    EXPECT_EQ(version[1], 5);
}

TEST(DeviceLibraryBinding, MissingLibraryIsReportedWithTheInformationNotice) {
    RecordingHostServices notices;
    DeviceLibraryBinding binding;
    EXPECT_EQ(binding.Bind(L"Z:\\nonexistent\\talvern_api.dll", notices, L"CorvaneSE"),
              BindResult::LibraryMissing);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, L"load OX api failed !\n");
    EXPECT_EQ(notices.notices[0].caption, L"Notice by App");
    EXPECT_TRUE(notices.notices[0].information);
    // After a failed Bind the object can still be called; the call reports failure.
    EXPECT_FALSE(binding.OpenOxDevice());
}

TEST(DeviceLibraryBinding, EachMissingEntryIsReportedInBindingOrderAndNeverCalled) {
    RecordingHostServices notices;
    DeviceLibraryBinding binding;
    // A library that lacks entries still counts as Bound; the gaps show only in the notices and in
    // BoundCount.
    ASSERT_EQ(binding.Bind(WindowsPath(FAKE_PARTIAL_DLL), notices, L"CorvaneSE"), BindResult::Bound);
    ASSERT_EQ(notices.notices.size(), 2u);
    EXPECT_EQ(notices.notices[0].text, L"Load Open_OX_device Fail !\n");
    EXPECT_EQ(notices.notices[1].text, L"Load GetFwVersion Fail !\n");
    for (const auto& notice : notices.notices) {
        EXPECT_EQ(notice.caption, L"CorvaneSE");
        EXPECT_FALSE(notice.information);
    }
    EXPECT_EQ(binding.BoundCount(), DeviceLibraryBinding::kEntryCount - 2);

    // Unbound entries fail without a call through a null pointer.
    EXPECT_FALSE(binding.OpenOxDevice());
    uint8_t version[32] = {};
    EXPECT_FALSE(binding.GetFwVersion(version));
    // The failed call leaves the caller's buffer as it was.
    EXPECT_EQ(version[0], 0);
    // The bound ones still work.
    EXPECT_TRUE(binding.OpenSpecialDevice());
}

TEST(DeviceLibraryBinding, EntryNamesFollowTheBindingOrder) {
    const auto& names = DeviceLibraryBinding::EntryNames();
    EXPECT_STREQ(names.front(), "Open_OX_device");
    // Spot checks by zero-based position: both ends, 4 and 11. Moving an entry across one of them
    // fails here.
    EXPECT_STREQ(names[4], "Read_Special_Device");
    EXPECT_STREQ(names[11], "GetCurrProfileNumber");
    EXPECT_STREQ(names.back(), "WriteMacroBlockData");
}

}  // namespace
}  // namespace corvane
