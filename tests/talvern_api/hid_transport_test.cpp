#include <gtest/gtest.h>

#include <deque>

#include "command_client.h"
#include "hid_transport.h"
#include "loopback_transport.h"

namespace talvern {
namespace {

using testing::ManualPacer;

// A keyboard behind the HID API: feature report 7 in carries commands, feature
// report 7 out hands back the firmware's queued replies, input reports come from a queue.
class FakeHidDevice final : public HidDevice {
  public:
    explicit FakeHidDevice(emulator::Firmware& firmware) : firmware_(firmware) {}
    bool SetFeature(std::span<const uint8_t> report) override {
        if (gone || report.size() != 64) return false;
        if (mute) return true;
        for (const auto& reply : firmware_.Handle(report)) replies_.push_back(reply);
        return true;
    }
    bool GetFeature(std::span<uint8_t> report) override {
        ++get_features;
        if (gone || report.size() != 64 || report[0] != 0x07) return false;
        std::fill(report.begin() + 1, report.end(), 0);
        if (replies_.empty()) return true;  // command byte 0: nothing queued
        std::copy(replies_.front().begin(), replies_.front().end(), report.begin());
        replies_.pop_front();
        return true;
    }
    LinkResult ReadInput(std::span<uint8_t> report, uint32_t) override {
        if (gone) return LinkResult::kBroken;
        if (inputs.empty()) return LinkResult::kTimeout;
        std::copy(inputs.front().begin(), inputs.front().end(), report.begin());
        inputs.pop_front();
        return LinkResult::kOk;
    }
    void AbortInput() override { gone = true; }
    bool gone = false;
    bool mute = false;  // takes commands, never answers
    int get_features = 0;
    std::deque<ReportBytes> inputs;

  private:
    emulator::Firmware& firmware_;
    std::deque<ReportBytes> replies_;
};

class FakeHidLayer final : public HidLayer {
  public:
    // Stores at once: the fake's clock stands still.
    FakeHidLayer() : firmware_(memory, {0x2000, 0}, [] { return uint64_t{0}; }) {}
    std::vector<HidInterfaceInfo> Enumerate() override { return interfaces; }
    std::unique_ptr<HidDevice> Open(const std::wstring& path) override {
        opened.push_back(path);
        auto device = std::make_unique<FakeHidDevice>(firmware_);
        // Copied when the device is opened, so a test must set mute on the layer before it opens
        // the link.
        device->mute = mute;
        // The caller owns the device. This pointer is valid only while that owner lives, and it
        // moves on to the newest device with each open.
        last = device.get();
        return device;
    }
    std::vector<HidInterfaceInfo> interfaces;
    bool mute = false;
    std::vector<std::wstring> opened;
    FakeHidDevice* last = nullptr;
    // Must stay declared above firmware_, which is constructed from it: members are initialised in
    // the order of declaration.
    emulator::KeyboardMemory memory;

  private:
    emulator::Firmware firmware_;
};

HidInterfaceInfo Interface(const wchar_t* path, uint16_t vendor, uint16_t product, uint16_t feature,
                           uint16_t input) {
    return {path, vendor, product, feature, input};
}

TEST(HidTransport, PicksTheKeyboardInterfaceThatCarriesTheChannel) {
    // Each row fails or passes for one reason. The first has a different vendor, the second a
    // product number that is not accepted, and the third neither a feature report nor a 64-byte
    // input report. The command channel needs the 64-byte feature report, the special channel the
    // 64-byte input report.
    const std::vector<HidInterfaceInfo> interfaces = {
        Interface(L"other-vendor", 0x1234, 0x2000, 64, 64),
        Interface(L"parts-module", 0x251F, 0x2005, 64, 64),
        Interface(L"boot-keyboard", 0x251F, 0x2004, 0, 9),
        Interface(L"special", 0x251F, 0x2004, 0, 64),
        Interface(L"commands", 0x251F, 0x2010, 64, 0),
    };
    EXPECT_EQ(FindKeyboardInterface(interfaces, ChannelKind::kCommand)->path, L"commands");
    EXPECT_EQ(FindKeyboardInterface(interfaces, ChannelKind::kSpecial)->path, L"special");
    EXPECT_FALSE(FindKeyboardInterface({interfaces[0], interfaces[1]}, ChannelKind::kCommand));
}

TEST(HidTransport, NoKeyboardNoLink) {
    FakeHidLayer layer;
    EXPECT_EQ(OpenHidLink(layer, ChannelKind::kCommand, SystemPacer()), nullptr);
    EXPECT_TRUE(layer.opened.empty());
}

TEST(HidTransport, AKeyboardThatDoesNotAnswerHelloIsNotOpened) {
    FakeHidLayer layer;
    layer.interfaces = {Interface(L"kbd", 0x251F, 0x2000, 64, 64)};
    layer.mute = true;
    ManualPacer pacer;
    EXPECT_EQ(OpenHidLink(layer, ChannelKind::kCommand, pacer), nullptr);
    // The hello is not repeated for another full timeout; the extra 1 leaves room for one more
    // poll step of 1 ms.
    EXPECT_LE(pacer.slept_ms, ClientTimings{}.reply_timeout_ms + 1) << "given up after one reply timeout";
}

TEST(HidTransport, CommandsRoundTripThroughFeatureReports) {
    FakeHidLayer layer;
    layer.interfaces = {Interface(L"kbd", 0x251F, 0x2000, 64, 64)};
    ManualPacer pacer;
    auto link = OpenHidLink(layer, ChannelKind::kCommand, pacer);
    ASSERT_NE(link, nullptr) << "the keyboard answered hello";
    CommandClient client(*link, pacer);
    // 1000 bytes do not fit in one 64-byte report, so the write and the read both have to be split
    // and put together again.
    std::vector<uint8_t> block(1000);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i);
    ASSERT_TRUE(client.Write(Target::kMacroBlock, 1, block));
    std::vector<uint8_t> back(1000);
    ASSERT_TRUE(client.Read(Target::kMacroBlock, 1, back));
    EXPECT_EQ(back, block);
    // Looks past the client into the keyboard's memory, so a mistake that cancels out between
    // write and read is still found.
    EXPECT_EQ(layer.memory.profiles[1].macro_block, block);
}

TEST(HidTransport, AnApplyLandsWholeAndOneCutOffMidwayLeavesTheOldProfileToTheNextHost) {
    FakeHidLayer layer;
    layer.interfaces = {Interface(L"kbd", 0x251F, 0x2000, 64, 64)};
    layer.memory.profiles[0].macro_block = {1, 2, 3};
    // A copy, not a reference, so it keeps the state from before the writes for the comparison
    // below.
    const emulator::ProfileMemory old_profile = layer.memory.profiles[0];
    ManualPacer pacer;
    const std::vector<uint8_t> block(120, 0x84), index(55, 0x20), record(968, 0x10);
    {
        auto link = OpenHidLink(layer, ChannelKind::kCommand, pacer);
        ASSERT_NE(link, nullptr);
        CommandClient vanishing(*link, pacer);
        ASSERT_TRUE(vanishing.Write(Target::kMacroBlock, 0, block));
        ASSERT_TRUE(vanishing.Write(Target::kMacroIndex, 0, index));
    }  // the host is gone before its record; over USB the keyboard cannot tell
    // Same layer, so the same firmware, which still holds the first host's unfinished writes.
    // Opening the link sends the hello that drops them.
    auto link = OpenHidLink(layer, ChannelKind::kCommand, pacer);
    ASSERT_NE(link, nullptr);
    CommandClient next(*link, pacer);
    std::vector<uint8_t> back(3);
    ASSERT_TRUE(next.Read(Target::kMacroBlock, 0, back));
    EXPECT_EQ(layer.memory.profiles[0], old_profile) << "the greeting dropped the staged writes";

    ASSERT_TRUE(next.Write(Target::kMacroBlock, 0, block));
    ASSERT_TRUE(next.Write(Target::kMacroIndex, 0, index));
    // The record goes last and completes the apply; the memory is compared only after it.
    ASSERT_TRUE(next.Write(Target::kDeviceRecord, 0, record));
    EXPECT_EQ(layer.memory.profiles[0].macro_block, block);
    EXPECT_EQ(layer.memory.profiles[0].macro_index[0], 0x20);
    EXPECT_EQ(layer.memory.profiles[0].device_record[0], 0x10);
}

TEST(HidTransport, WaitsOneFramePerPollAndTimesOut) {
    FakeHidLayer layer;
    layer.interfaces = {Interface(L"kbd", 0x251F, 0x2000, 64, 64)};
    ManualPacer pacer;
    auto link = OpenHidLink(layer, ChannelKind::kCommand, pacer);
    ASSERT_NE(link, nullptr);
    ReportBytes report{};
    // Opening the link has already polled for the hello reply, so the count is taken as a
    // difference.
    const int before = layer.last->get_features;
    EXPECT_EQ(link->Receive(report, 20), LinkResult::kTimeout);
    EXPECT_EQ(pacer.slept_ms, 20u) << "1 ms between polls, no spinning";
    // One poll at once and one after each of the 20 sleeps of 1 ms: 1 + 20 = 21.
    EXPECT_EQ(layer.last->get_features - before, 21);
}

TEST(HidTransport, UnpluggedKeyboardBreaksBothChannels) {
    FakeHidLayer layer;
    layer.interfaces = {Interface(L"kbd", 0x251F, 0x2000, 64, 64)};
    ManualPacer pacer;
    auto command = OpenHidLink(layer, ChannelKind::kCommand, pacer);
    // Must be saved before the second open, which points layer.last at the special channel's
    // device.
    FakeHidDevice* command_device = layer.last;
    auto special = OpenHidLink(layer, ChannelKind::kSpecial, pacer);
    ASSERT_TRUE(command && special);
    ReportBytes report{};
    report[0] = 0x09;
    layer.last->inputs.push_back(report);
    EXPECT_EQ(special->Receive(report, 300), LinkResult::kOk);
    // The one queued report is used up, and an empty queue on a present keyboard is a timeout, not
    // a break.
    EXPECT_EQ(special->Receive(report, 300), LinkResult::kTimeout);
    // Each link has its own device object, so unplugging the keyboard means marking both.
    layer.last->gone = true;
    command_device->gone = true;
    EXPECT_EQ(special->Receive(report, 300), LinkResult::kBroken);
    EXPECT_EQ(command->Send(report), LinkResult::kBroken);
    EXPECT_EQ(command->Receive(report, 300), LinkResult::kBroken);
}

}  // namespace
}  // namespace talvern
