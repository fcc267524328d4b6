#include "device/special_key_listener.h"

#include <array>
#include <cstdio>

#include "device/special_key_report.h"

namespace corvane {
namespace {

// Finish_Special_read's statuses besides 0 (a report).
constexpr uint32_t kNothingArrived = 258;  // the read runs, or what came was no special-key report
constexpr int kReportsATurn = 64;

}  // namespace

void SpecialKeyListener::Start(DeviceLibrary& device, HandleWaits& waits, HWND window, UINT message,
                               bool keyboardPresent) {
    if (device_) return;
    device_ = &device;
    waits_ = &waits;
    window_ = window;
    message_ = message;
    keyboardPresent_ = keyboardPresent;
    OpenAndRead();
}

void SpecialKeyListener::Signal() {
    if (!device_) return;
    // The library's event goes with the channel: it is no longer waited on once closed.
    StopWaiting();
    device_->CloseSpecialDevice();
    OpenAndRead();
}

void SpecialKeyListener::Stop() {
    if (!device_) return;
    StopWaiting();
    device_->CloseSpecialDevice();
    device_ = nullptr;
}

void SpecialKeyListener::OpenAndRead() {
    if (!keyboardPresent_) return;
    // A channel that could not be opened stays unused until the next signal (a plug, a read-back).
    if (!device_->OpenSpecialDevice()) {
        std::fprintf(stderr, "special keys: the channel did not open\n");
        return;
    }
    BeginRead();
}

void SpecialKeyListener::BeginRead() {
    void* event = nullptr;
    if (!device_->BeginSpecialRead(&event) || event == nullptr) {
        std::fprintf(stderr, "special keys: no read could begin\n");
        StopWaiting();
        return;
    }
    // The same read's event is kept waited on; a new one replaces the last.
    if (event == event_) return;
    StopWaiting();
    if (!waits_->Add(static_cast<HANDLE>(event), [this] { OnReadEnded(); })) {
        std::fprintf(stderr, "special keys: the read's event cannot be waited on\n");
        return;
    }
    event_ = static_cast<HANDLE>(event);
}

void SpecialKeyListener::OnReadEnded() {
    // Reports that came together are taken in one turn of the loop, a bounded number, so a
    // burst is carried out at once and a keyboard that floods still lets the window paint.
    for (int taken = 0; taken < kReportsATurn && event_ != nullptr; ++taken) {
        if (WaitForSingleObject(event_, 0) != WAIT_OBJECT_0) return;
        std::array<uint8_t, kSpecialKeyReportSize> report{};
        uint32_t status = 0;
        if (!device_->FinishSpecialRead(report.data(), &status) ||
            (status != 0 && status != kNothingArrived)) {
            // A broken channel stays unused until the next signal, instead of being asked again at once.
            std::fprintf(stderr, "special keys: the channel broke (status %lu)\n",
                         static_cast<unsigned long>(status));
            StopWaiting();
            return;
        }
        // The next read begins before this report is handed on: none is missed meanwhile.
        BeginRead();
        if (status != 0 || !keyboardPresent_) continue;
        const SpecialKeyReport parsed = ParseSpecialKeyReport(report);
        if (parsed.event == SpecialKeyEvent::None) continue;
        PostMessageW(window_, message_, PackSpecialKeyReport(parsed), 0);
    }
}

void SpecialKeyListener::StopWaiting() {
    if (!event_) return;
    waits_->Remove(event_);
    event_ = nullptr;
}

}  // namespace corvane
