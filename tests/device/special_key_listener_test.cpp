#include "device/special_key_listener.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <functional>
#include <vector>
#include <optional>

#include "device/special_key_report.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

constexpr UINT kReportMessage = WM_APP + 7;
constexpr auto kDeadline = 10s;

// A special-key channel as the device library keeps it: a read nobody waits
// in, whose event is signalled when a report is queued or the channel closes.
class WaitingKeyboard final : public DeviceLibrary {
  public:
    bool OpenSpecialDevice() override {
        ++opens;
        open_ = true;
        return true;
    }
    void CloseSpecialDevice() override {
        if (open_ && reading_) ++endedReads;
        open_ = false;
        queue_.clear();  // what the closed link still had goes with it
        SetEvent(ended_.get());
    }
    bool BeginSpecialRead(void** event) override {
        *event = nullptr;
        if (!open_) return false;
        if (!reading_) ++reads;
        reading_ = true;
        ResetEvent(ended_.get());
        if (!queue_.empty()) SetEvent(ended_.get());
        *event = ended_.get();
        return true;
    }
    bool FinishSpecialRead(uint8_t* report, uint32_t* status) override {
        reading_ = false;
        *status = 1167;
        if (!open_) return true;
        if (queue_.empty()) {
            *status = 258;
            return true;
        }
        std::copy(queue_.front().begin(), queue_.front().end(), report);
        queue_.pop_front();
        *status = 0;
        return true;
    }
    bool ReadSpecialDevice(uint8_t*, uint32_t*, uint32_t*) override { return false; }

    void Queue(std::array<uint8_t, kSpecialKeyReportSize> report) {
        queue_.push_back(report);
        if (reading_) SetEvent(ended_.get());
    }
    // A read waits on an open channel, with its event not signalled.
    bool Waiting() const { return open_ && reading_ && WaitForSingleObject(ended_.get(), 0) == WAIT_TIMEOUT; }

    int opens = 0;
    int reads = 0;
    int endedReads = 0;  // reads pending when the channel was closed

    bool OpenOxDevice() override { return true; }
    void CloseOxDevice() override {}
    void SetCurrGuiState(const uint8_t*, uint32_t) override {}
    bool WriteProfileData(uint8_t, const uint8_t*) override { return false; }
    bool ReadProfileData(uint8_t, uint8_t*) override { return false; }
    bool GetMacroIndexData(uint8_t, uint8_t*, uint32_t) override { return false; }
    bool GetMacroBlockData(uint8_t, uint8_t*, uint32_t) override { return false; }
    bool GetFwVersion(uint8_t*) override { return false; }
    bool GetCurrProfileNumber(uint8_t*) override { return false; }
    void SetCurrProfileNumber(uint8_t) override {}
    void WriteMacroIndexData(uint8_t, const uint8_t*, uint32_t) override {}
    void WriteMacroBlockData(uint8_t, const uint8_t*, uint32_t) override {}

  private:
    win::Handle ended_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::deque<std::array<uint8_t, kSpecialKeyReportSize>> queue_;
    bool open_ = false;
    bool reading_ = false;
};

// The window's message loop, reduced to its waits: RunSignalled() does what a
// turn of the loop does for the handles that are signalled.
class LoopWaits final : public HandleWaits {
  public:
    bool Add(HANDLE handle, std::function<void()> signalled) override {
        waits_[handle] = std::move(signalled);
        return true;
    }
    void Remove(HANDLE handle) override { waits_.erase(handle); }
    // The callbacks of the signalled handles; how many ran.
    int RunSignalled() {
        std::vector<HANDLE> handles;
        for (const auto& [handle, signalled] : waits_) handles.push_back(handle);
        int ran = 0;
        for (HANDLE handle : handles) {
            const auto found = waits_.find(handle);
            if (found == waits_.end() || WaitForSingleObject(handle, 0) != WAIT_OBJECT_0) continue;
            const std::function<void()> signalled = found->second;
            signalled();
            ++ran;
        }
        return ran;
    }
    size_t Count() const { return waits_.size(); }

  private:
    std::map<HANDLE, std::function<void()>> waits_;
};

// A message-only window that the listener posts to.
class ReportSink {
  public:
    ReportSink()
        : hwnd_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    ~ReportSink() { DestroyWindow(hwnd_); }
    HWND Window() const { return hwnd_; }
    // The packed report of the next message, within the deadline.
    std::optional<SpecialKeyReport> Next() {
        const auto until = std::chrono::steady_clock::now() + kDeadline;
        MSG msg;
        while (std::chrono::steady_clock::now() < until) {
            if (PeekMessageW(&msg, hwnd_, kReportMessage, kReportMessage, PM_REMOVE))
                return UnpackSpecialKeyReport(msg.wParam);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
        }
        return std::nullopt;
    }

  private:
    HWND hwnd_;
};

// An idle listener waits in one read, which wakes nothing; a report is handed
// on, and Signal() (a replug, a read-back) and Stop() (shutdown) end the read.
TEST(SpecialKeyListener, WaitsInOneReadAndSignalAndStopEndIt) {
    WaitingKeyboard keyboard;
    LoopWaits waits;
    ReportSink sink;
    SpecialKeyListener listener;
    listener.Start(keyboard, waits, sink.Window(), kReportMessage, true);
    ASSERT_TRUE(keyboard.Waiting());
    EXPECT_EQ(waits.Count(), 1u);
    EXPECT_EQ(waits.RunSignalled(), 0) << "an idle channel wakes nothing";
    EXPECT_EQ(keyboard.reads, 1);

    keyboard.Queue({9, 0x30, 0xE9, 0, 5});
    EXPECT_EQ(waits.RunSignalled(), 1);
    const std::optional<SpecialKeyReport> report = sink.Next();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->event, SpecialKeyEvent::KeyAction);
    EXPECT_EQ(report->key, 5);
    EXPECT_TRUE(keyboard.Waiting()) << "the next read began";
    EXPECT_EQ(keyboard.reads, 2);

    listener.Signal();
    EXPECT_EQ(keyboard.endedReads, 1) << "the waiting read ended";
    EXPECT_EQ(keyboard.opens, 2);
    EXPECT_TRUE(keyboard.Waiting()) << "and the channel was opened and read again";
    EXPECT_EQ(waits.Count(), 1u);

    EXPECT_TRUE(listener.Reading());
    listener.Stop();
    EXPECT_EQ(keyboard.endedReads, 2) << "shutdown does not wait for a key press";
    EXPECT_EQ(waits.Count(), 0u);
    EXPECT_FALSE(listener.Running());
}

// Pulled out while a read waits: the read ends at once, the channel stays
// closed and nothing is waited on until the keyboard is back, and a report
// the library still had is not handed on for a keyboard that is gone.
TEST(SpecialKeyListener, APullEndsThePendingReadAndAPlugReadsAgain) {
    WaitingKeyboard keyboard;
    LoopWaits waits;
    ReportSink sink;
    SpecialKeyListener listener;
    listener.Start(keyboard, waits, sink.Window(), kReportMessage, true);
    ASSERT_TRUE(keyboard.Waiting());

    keyboard.Queue({9, 0x30, 0xE9, 0, 5});
    listener.SetKeyboardPresent(false);
    listener.Signal();
    EXPECT_EQ(keyboard.endedReads, 1);
    EXPECT_FALSE(keyboard.Waiting());
    EXPECT_EQ(waits.Count(), 0u);
    EXPECT_EQ(waits.RunSignalled(), 0);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, sink.Window(), kReportMessage, kReportMessage, PM_REMOVE));

    listener.SetKeyboardPresent(true);
    listener.Signal();
    EXPECT_TRUE(keyboard.Waiting());
    EXPECT_EQ(keyboard.opens, 2);
    listener.Stop();
}

// A channel that breaks is not read again at once (which would spin) but on the next signal.
TEST(SpecialKeyListener, ABrokenChannelWaitsForTheNextSignal) {
    WaitingKeyboard keyboard;
    LoopWaits waits;
    ReportSink sink;
    SpecialKeyListener listener;
    listener.Start(keyboard, waits, sink.Window(), kReportMessage, true);
    ASSERT_TRUE(keyboard.Waiting());
    keyboard.CloseSpecialDevice();  // the library's link broke
    EXPECT_EQ(waits.RunSignalled(), 1);
    EXPECT_EQ(waits.Count(), 0u);
    EXPECT_EQ(keyboard.reads, 1);
    listener.Signal();
    EXPECT_TRUE(keyboard.Waiting());
    listener.Stop();
}

}  // namespace
}  // namespace corvane
