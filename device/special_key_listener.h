// The special-key listener: reads the keyboard's special-key channel on the
// main window's thread and hands every report the program acts on to the
// window, by posting a message with the packed report (special_key_report.h)
// in wParam, so the window acts on it in the order of its other messages.
//
// The read is one the device library runs without a waiting caller; its event
// is waited on by the window's message loop (handle_waits.h), so an idle
// program neither spins nor wakes, and no thread waits for a key press.
// Signal() and Stop() close the channel, which ends a pending read at once;
// Signal() opens it again while the keyboard is present.
#pragma once

#include <windows.h>

#include "device/handle_waits.h"
#include "model/device_library.h"

namespace corvane {

class SpecialKeyListener {
  public:
    SpecialKeyListener() = default;
    SpecialKeyListener(const SpecialKeyListener&) = delete;
    SpecialKeyListener& operator=(const SpecialKeyListener&) = delete;
    ~SpecialKeyListener() { Stop(); }

    // Opens the channel (with the keyboard present) and begins reading it.
    // Starting a running listener does nothing.
    void Start(DeviceLibrary& device, HandleWaits& waits, HWND window, UINT message, bool keyboardPresent);
    // Whether the keyboard can be reached; the channel is read only while it can.
    void SetKeyboardPresent(bool present) { keyboardPresent_ = present; }
    // The channel is closed at once and, with the keyboard present, opened again.
    void Signal();
    // Ends the pending read and closes the channel.
    void Stop();
    bool Running() const { return device_ != nullptr; }
    // Whether a read waits for a report at the moment.
    bool Reading() const { return event_ != nullptr; }

  private:
    void OpenAndRead();
    void BeginRead();
    void OnReadEnded();
    void StopWaiting();

    DeviceLibrary* device_ = nullptr;
    HandleWaits* waits_ = nullptr;
    HWND window_ = nullptr;
    UINT message_ = 0;
    bool keyboardPresent_ = false;
    HANDLE event_ = nullptr;  // the library's, while a read is pending
};

}  // namespace corvane
