// What the device link decides without the platform: which devices it
// follows, what a special-key report asks for, which host action a key has.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "device/device_interface_name.h"
#include "device/host_action.h"
#include "device/special_key_report.h"
#include "model/text_field.h"

namespace corvane {
namespace {

// The interface class of HID devices, which ends the interface name.
constexpr const wchar_t* kHidClass = L"{4d1e55b2-f16f-11cf-88cb-001111000030}";

// Builds a device interface name from its parts, separated by #: the bus, the hardware id, an
// instance and the interface class. Only the hardware id varies, so a differing result comes from
// it alone.
std::wstring HidName(const wchar_t* hardwareId) {
    return std::wstring(L"\\\\?\\HID#") + hardwareId + L"#7&1a2b3c&0&0000#" + kHidClass;
}

TEST(DeviceInterfaceName, FollowsTheKeyboardsAndThePartsModuleOnly) {
    struct Case {
        std::wstring name;
        std::optional<FollowedDevice> expected;
    };
    // A match needs the HID bus, vendor 251F and a known product together. Products 2000, 2004 and
    // 2010 give the keyboard and 2005 gives the parts module, while 2001 is refused although the
    // vendor fits. The empty and the cut-off name check that missing parts give no device.
    const Case cases[] = {
        {HidName(L"VID_251F&PID_2000&MI_00"), FollowedDevice::Keyboard},
        {HidName(L"VID_251F&PID_2004&MI_01"), FollowedDevice::Keyboard},
        {HidName(L"VID_251F&PID_2010"), FollowedDevice::Keyboard},
        {HidName(L"VID_251F&PID_2005&MI_00"), FollowedDevice::PartsModule},
        // Written in lower case: the name is upper-cased first.
        {L"\\\\?\\hid#vid_251f&pid_2000&mi_00#7&1a2b3c&0&0000#" + std::wstring(kHidClass),
         FollowedDevice::Keyboard},
        {HidName(L"VID_251F&PID_2001"), std::nullopt},
        {HidName(L"VID_046D&PID_2000"), std::nullopt},
        {HidName(L"251F&2000"), std::nullopt},  // no VID_ or PID_
        // The same identifiers on a disk or a network adapter are not acted on.
        {L"\\\\?\\USBSTOR#Disk&Ven_VID_251F&Prod_PID_2000#1#{53f56307-b6bf-11d0-94f2-00a0c91efb8b}",
         std::nullopt},
        {L"\\\\?\\ROOT#NET#VID_251F&PID_2000#{ad498944-762f-11d0-8dcb-00c04fc3358c}", std::nullopt},
        {L"\\\\?\\USB#VID_251F&PID_2000#5&2b#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", std::nullopt},
        {L"", std::nullopt},
        {L"\\\\?", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FollowedDeviceOf(c.name), c.expected) << std::string(c.name.begin(), c.name.end());
    }
}

TEST(DeviceInterfaceName, TakesBusVendorAndProductAfterNormalising) {
    // The input is in lower case, so the expected 251F shows the upper-casing. The vid_ and pid_
    // prefixes are dropped, and mi_00 does not end up in the product.
    const DeviceInterfaceParts parts = NormalisedInterfaceParts(HidName(L"vid_251f&pid_2005&mi_00"));
    EXPECT_EQ(parts.bus, L"HID");
    EXPECT_EQ(parts.vendor, L"251F");
    EXPECT_EQ(parts.product, L"2005");
}

// Bytes that are not listed stay zero, so a case names only the ones that matter. The list must
// not be longer than a report.
std::array<uint8_t, kSpecialKeyReportSize> Report(std::initializer_list<uint8_t> bytes) {
    std::array<uint8_t, kSpecialKeyReportSize> report{};
    size_t i = 0;
    for (uint8_t b : bytes) report[i++] = b;
    return report;
}

TEST(SpecialKeyReport, TellsTheThreeEventsAndIgnoresTheRest) {
    struct Case {
        std::array<uint8_t, kSpecialKeyReportSize> report;
        SpecialKeyEvent event;
        uint8_t key;
        uint8_t profile;
    };
    // The second byte picks the event when the first is 9. For 0x30 and 0x40 the key is the fifth
    // byte, so {9, 0x30, 0xB6, 16, 5} gives key 5. For 0xF7 the third byte is a profile counted
    // from 1 and handed on counted from 0: 3 becomes 2, while 0 and 5 lie outside the four
    // profiles and give no event.
    const Case cases[] = {
        {Report({9, 0x30, 0xB6, 16, 5}), SpecialKeyEvent::KeyAction, 5, 0},
        {Report({9, 0x40, 0x3B, 0, 0xFF}), SpecialKeyEvent::KeyAction, 0xFF, 0},
        {Report({9, 0xAC}), SpecialKeyEvent::GuiStateRequest, 0, 0},
        {Report({9, 0xF7, 3}), SpecialKeyEvent::ProfileSelected, 0, 2},
        {Report({9, 0xF7, 1}), SpecialKeyEvent::ProfileSelected, 0, 0},
        {Report({9, 0xF7, 4}), SpecialKeyEvent::ProfileSelected, 0, 3},
        {Report({9, 0xF7, 0}), SpecialKeyEvent::None, 0, 0},
        {Report({9, 0xF7, 5}), SpecialKeyEvent::None, 0, 0},
        {Report({7, 0x30, 0, 0, 5}), SpecialKeyEvent::None, 0, 0},
        {Report({9, 0x31, 0, 0, 5}), SpecialKeyEvent::None, 0, 0},
    };
    for (const Case& c : cases) {
        const SpecialKeyReport parsed = ParseSpecialKeyReport(c.report);
        EXPECT_EQ(parsed.event, c.event) << int(c.report[1]);
        EXPECT_EQ(parsed.key, c.key);
        EXPECT_EQ(parsed.profile, c.profile);
        // Packing and unpacking must keep all three fields, also for a report that gave no event.
        const SpecialKeyReport unpacked = UnpackSpecialKeyReport(PackSpecialKeyReport(parsed));
        EXPECT_EQ(unpacked.event, parsed.event);
        EXPECT_EQ(unpacked.key, parsed.key);
        EXPECT_EQ(unpacked.profile, parsed.profile);
    }
    // The right first byte, but the report ends before the one that names the event.
    const uint8_t tooShort[] = {9};
    EXPECT_EQ(ParseSpecialKeyReport(tooShort).event, SpecialKeyEvent::None);
}

class HostActionTest : public ::testing::Test {
  protected:
    // Writes one key's assignment into the profile. The code in first matters for multimedia keys,
    // the text for keys that launch a program.
    void Assign(uint8_t slot, uint8_t kind, uint16_t first, const char16_t* text = u"") {
        KeyRecord& record = profile->keys[slot];
        record.kind = kind;
        record.slot = slot;
        record.first = first;
        SetText(record.text, text);
    }

    // Each test gets a new fixture object, so a test may change this table without affecting the
    // others.
    KeyTable table = ShippedKeyTable();
    std::unique_ptr<ProfileRecord> profile = std::make_unique<ProfileRecord>();
};

TEST_F(HostActionTest, MultimediaKeysOpenOrPressAndLaunchKeysStartTheirProgram) {
    Assign(5, kKindMultimedia, 0xB6);
    Assign(6, kKindMultimedia, 0xB7);
    Assign(7, kKindMultimedia, 0xAF);  // Volume +
    Assign(8, kKindLaunchProgram, 0, u"C:\\Tools\\My Program.exe");
    // The same code as slot 5 but with the macro kind: the kind is what decides, so the host does
    // nothing for it.
    Assign(9, kKindMacro, 0xB6);
    EXPECT_EQ(HostActionForKey(table, *profile, 5).kind, HostAction::Kind::OpenCalculator);
    EXPECT_EQ(HostActionForKey(table, *profile, 6).kind, HostAction::Kind::OpenComputerFolder);
    const HostAction volume = HostActionForKey(table, *profile, 7);
    EXPECT_EQ(volume.kind, HostAction::Kind::PressKey);
    // A multimedia code that opens nothing is passed on unchanged as the virtual key to press.
    EXPECT_EQ(volume.virtualKey, 0xAF);
    const HostAction launch = HostActionForKey(table, *profile, 8);
    EXPECT_EQ(launch.kind, HostAction::Kind::LaunchProgram);
    EXPECT_EQ(launch.path, u"C:\\Tools\\My Program.exe");
    EXPECT_EQ(HostActionForKey(table, *profile, 9).kind, HostAction::Kind::None);
    // Nothing was assigned to 116 or 200, so neither may lead to an action.
    EXPECT_EQ(HostActionForKey(table, *profile, 116).kind, HostAction::Kind::None);
    EXPECT_EQ(HostActionForKey(table, *profile, 200).kind, HostAction::Kind::None);
}

TEST_F(HostActionTest, KeyFFActsOnTheFirstEntryWithoutAVirtualKeyCode) {
    uint8_t first = 0;
    while (first < kSlotCount && table[first].virtualKey != 0) ++first;
    // Pins the position in the shipped table: a change that moves the first entry without a
    // virtual key also moves what key 0xFF acts on.
    ASSERT_EQ(first, 115);
    Assign(first, kKindMultimedia, 0xB6);
    // 0xFF is not taken as a slot number here. It is resolved to slot 115 and gets the calculator
    // assigned there.
    EXPECT_EQ(HostActionForKey(table, *profile, 0xFF).kind, HostAction::Kind::OpenCalculator);
    // With a code in each entry the search finds nothing, so 0xFF has no action even though slot
    // 115 still holds its assignment.
    for (KeyTableEntry& entry : table) entry.virtualKey = 1;
    EXPECT_EQ(HostActionForKey(table, *profile, 0xFF).kind, HostAction::Kind::None);
}

}  // namespace
}  // namespace corvane
