#include "device/special_key_listener.h"

#include <array>

#include "device/special_key_report.h"

namespace corvane {
namespace {

// Read_Special_Device's status when its wait ended without a report (a
// library whose reads are bounded; the present one waits until a report comes).
constexpr uint32_t kNothingArrived = 258;

}  // namespace

bool SpecialKeyListener::Start(DeviceLibrary& device, HWND window, UINT message, bool keyboardPresent) {
    if (thread_) return true;
    device_ = &device;
    window_ = window;
    message_ = message;
    keyboardPresent_ = keyboardPresent;
    stop_ = false;
    // Auto-reset: each signal is taken once, and one given while the thread
    // acts on the previous one is not lost.
    event_.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!event_) return false;
    thread_.Reset(CreateThread(nullptr, 0, &ThreadMain, this, CREATE_SUSPENDED, nullptr));
    if (!thread_) return false;
    SetThreadPriority(thread_.get(), THREAD_PRIORITY_HIGHEST);
    running_ = true;
    ResumeThread(thread_.get());
    return true;
}

void SpecialKeyListener::Signal() {
    if (!event_) return;
    // Closed before the event is set: the thread, woken from its read by the
    // close, finds the event and opens the channel again after this close,
    // never before it.
    device_->CloseSpecialDevice();
    SetEvent(event_.get());
}

bool SpecialKeyListener::Stop(DWORD timeoutMs) {
    if (!thread_) return true;
    stop_ = true;
    Signal();
    if (WaitForSingleObject(thread_.get(), timeoutMs) != WAIT_OBJECT_0) return false;
    thread_.Reset();
    event_.Reset();
    return true;
}

DWORD WINAPI SpecialKeyListener::ThreadMain(void* self) {
    static_cast<SpecialKeyListener*>(self)->Loop();
    return 0;
}

void SpecialKeyListener::Loop() {
    bool channelOpen = device_->OpenSpecialDevice();
    while (!stop_) {
        // Idle (no keyboard, or the channel failed) means waiting for the event.
        const bool reading = keyboardPresent_ && channelOpen;
        if (WaitForSingleObject(event_.get(), reading ? 0 : INFINITE) == WAIT_OBJECT_0) {
            if (stop_) break;
            device_->CloseSpecialDevice();
            channelOpen = keyboardPresent_ && device_->OpenSpecialDevice();
            continue;
        }
        ReadOneReport(channelOpen);
    }
    device_->CloseSpecialDevice();
    running_ = false;
}

bool SpecialKeyListener::ReadOneReport(bool& channelOpen) {
    std::array<uint8_t, kSpecialKeyReportSize> report{};
    uint32_t value = 0;
    uint32_t status = 0;
    const bool called = device_->ReadSpecialDevice(report.data(), &value, &status);
    if (called && !keyboardPresent_) return false;
    if (called && status == kNothingArrived) return false;
    if (!called || status != 0) {
        // A broken channel (or a library that cannot read) stays unused until
        // the next signal, instead of being asked again at once.
        channelOpen = false;
        return false;
    }
    const SpecialKeyReport parsed = ParseSpecialKeyReport(report);
    if (parsed.event == SpecialKeyEvent::None) return false;
    PostMessageW(window_, message_, PackSpecialKeyReport(parsed), 0);
    return true;
}

}  // namespace corvane
