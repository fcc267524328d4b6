// The window's message loop as the place the device link waits for system
// events (device/handle_waits.h): the kit's loop waits on them with its messages.
#pragma once

#include "corvane_kit/paint_manager.h"
#include "device/handle_waits.h"

namespace corvane {

class MessageLoopWaits final : public HandleWaits {
  public:
    bool Add(HANDLE handle, std::function<void()> signalled) override {
        return CPaintManagerUI::AddWaitHandle(handle, std::move(signalled));
    }
    void Remove(HANDLE handle) override { CPaintManagerUI::RemoveWaitHandle(handle); }
};

}  // namespace corvane
