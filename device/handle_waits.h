// Where the program waits for system events on its window's thread: the
// message loop waits on their handles together with the window's messages
// and runs the callback of one that is signalled, so nothing needs a thread
// that only waits (under Wine each one costs about 1 MB of memory).
#pragma once

#include <windows.h>

#include <functional>

namespace corvane {

class HandleWaits {
  public:
    virtual ~HandleWaits() = default;
    // signalled runs on the waiting thread each time handle is signalled (it must
    // make the handle unsignalled), until Remove; false when it cannot be waited on.
    [[nodiscard]] virtual bool Add(HANDLE handle, std::function<void()> signalled) = 0;
    virtual void Remove(HANDLE handle) = 0;
};

}  // namespace corvane
