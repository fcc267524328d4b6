#include "device/special_key_listener.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "device/special_key_report.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

constexpr UINT kReportMessage = WM_APP + 7;
constexpr auto kDeadline = 10s;

// A special-key channel as the device library keeps it: a read waits until a
// report is queued or the channel is closed, from whichever thread closes it.
class WaitingKeyboard final : public DeviceLibrary {
  public:
    bool OpenSpecialDevice() override {
        std::lock_guard lock(mutex_);
        ++opens;
        open_ = true;
        changed_.notify_all();
        return true;
    }
    void CloseSpecialDevice() override {
        std::lock_guard lock(mutex_);
        open_ = false;
        changed_.notify_all();
    }
    bool ReadSpecialDevice(uint8_t* report, uint32_t*, uint32_t* status) override {
        std::unique_lock lock(mutex_);
        ++reads;
        *status = 1167;
        if (!open_) {
            changed_.wait_for(lock, 300ms);  // the library holds back a read of a closed channel
            return true;
        }
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !open_ || !queue_.empty(); });
        --waiting_;
        if (!open_) return true;
        std::copy(queue_.front().begin(), queue_.front().end(), report);
        queue_.pop_front();
        *status = 0;
        return true;
    }

    void Queue(std::array<uint8_t, kSpecialKeyReportSize> report) {
        std::lock_guard lock(mutex_);
        queue_.push_back(report);
        changed_.notify_all();
    }
    // Waits until a read waits on an open channel and the counts are as wanted.
    bool AwaitReading(int wantedOpens, int wantedReads) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(
            lock, kDeadline, [&] { return waiting_ > 0 && opens == wantedOpens && reads == wantedReads; });
    }
    int Reads() {
        std::lock_guard lock(mutex_);
        return reads;
    }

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
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::array<uint8_t, kSpecialKeyReportSize>> queue_;
    bool open_ = false;
    int opens = 0;
    int reads = 0;
    int waiting_ = 0;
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

// An idle listener waits in one read; a report is handed on, and Signal()
// (a replug, a read-back) and Stop() (shutdown) take effect while the read waits.
TEST(SpecialKeyListener, WaitsInOneReadAndSignalAndStopEndIt) {
    WaitingKeyboard keyboard;
    ReportSink sink;
    SpecialKeyListener listener;
    ASSERT_TRUE(listener.Start(keyboard, sink.Window(), kReportMessage, true));
    ASSERT_TRUE(keyboard.AwaitReading(1, 1));
    Sleep(400);
    EXPECT_EQ(keyboard.Reads(), 1) << "an idle channel is not read again and again";

    keyboard.Queue({9, 0x30, 0xE9, 0, 5});
    const std::optional<SpecialKeyReport> report = sink.Next();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->event, SpecialKeyEvent::KeyAction);
    EXPECT_EQ(report->key, 5);
    ASSERT_TRUE(keyboard.AwaitReading(1, 2));

    listener.Signal();
    EXPECT_TRUE(keyboard.AwaitReading(2, 3)) << "the waiting read ended and the channel was opened again";

    // Gone: the channel is closed and left closed until the keyboard is back.
    listener.SetKeyboardPresent(false);
    listener.Signal();
    Sleep(400);
    EXPECT_EQ(keyboard.Reads(), 3);
    listener.SetKeyboardPresent(true);
    listener.Signal();
    EXPECT_TRUE(keyboard.AwaitReading(3, 4));

    EXPECT_TRUE(listener.Stop(5000)) << "shutdown does not wait for a key press";
    EXPECT_FALSE(listener.Running());
}

}  // namespace
}  // namespace corvane
