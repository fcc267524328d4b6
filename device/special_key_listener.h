// The special-key listener: a thread that reads the keyboard's special-key
// channel and hands every report the program acts on to the main window's
// thread, by posting a message with the packed report (special_key_report.h)
// in wParam. It never touches the window's state or the key records, so
// nothing it does races with the main thread.
//
// It waits for nothing but the device library's read (which waits until a
// report comes) while the keyboard is present and its channel open, and on
// its event otherwise, so an idle program neither spins nor wakes. Signal()
// and Stop() close the channel from the caller's thread, which ends a read
// pending in the library at once; the thread then opens it again (with the
// keyboard present) or ends.
#pragma once

#include <windows.h>

#include <atomic>

#include "model/device_library.h"
#include "win/scoped_win.h"

namespace corvane {

class SpecialKeyListener {
  public:
    SpecialKeyListener() = default;
    SpecialKeyListener(const SpecialKeyListener&) = delete;
    SpecialKeyListener& operator=(const SpecialKeyListener&) = delete;
    ~SpecialKeyListener() { Stop(); }

    // Starts the thread at the highest normal priority; false when it could
    // not be made. Starting a running listener does nothing.
    bool Start(DeviceLibrary& device, HWND window, UINT message, bool keyboardPresent);
    // Whether the keyboard can be reached; the thread reads only while it can.
    void SetKeyboardPresent(bool present) { keyboardPresent_ = present; }
    // The channel is closed at once and, with the keyboard present, opened again by the thread.
    void Signal();
    // Asks the thread to end and waits for it at most timeoutMs; true when
    // it has ended (or never ran). The special-key channel is closed then.
    bool Stop(DWORD timeoutMs = 2000);
    bool Running() const { return running_; }

  private:
    static DWORD WINAPI ThreadMain(void* self);
    void Loop();
    bool ReadOneReport(bool& channelOpen);

    DeviceLibrary* device_ = nullptr;
    HWND window_ = nullptr;
    UINT message_ = 0;
    std::atomic<bool> keyboardPresent_ = false;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> running_ = false;
    win::Handle event_;
    win::Handle thread_;
};

}  // namespace corvane
