// Handles the message loop waits on together with the window messages, so a
// program learns of an event (a folder that changed) on its main thread
// without a thread of its own that sleeps until then: under Wine every thread
// costs about 1 MB of memory, even one that only waits.
#include <algorithm>
#include <utility>
#include <vector>

#include "corvane_kit/paint_manager.h"

namespace {

struct Wait {
    HANDLE handle;
    std::function<void()> signalled;
};

// Never destroyed: owners of waits (members of the application object) may
// remove theirs while the process's static objects are being destroyed.
std::vector<Wait>& Waits() {
    static auto* waits = new std::vector<Wait>;
    return *waits;
}

std::vector<HANDLE> WaitedHandles() {
    std::vector<HANDLE> handles;
    for (const Wait& wait : Waits()) handles.push_back(wait.handle);
    return handles;
}

// The callback may remove its own wait or add others: it runs from a copy.
void RunWaitOf(HANDLE handle) {
    const auto found = std::find_if(Waits().begin(), Waits().end(),
                                    [handle](const Wait& wait) { return wait.handle == handle; });
    if (found == Waits().end()) return;
    const std::function<void()> signalled = found->signalled;
    signalled();
}

}  // namespace

bool CPaintManagerUI::AddWaitHandle(HANDLE handle, std::function<void()> signalled) {
    RemoveWaitHandle(handle);
    if (handle == nullptr || Waits().size() >= MAXIMUM_WAIT_OBJECTS - 1) return false;
    Waits().push_back(Wait{handle, std::move(signalled)});
    return true;
}

void CPaintManagerUI::RemoveWaitHandle(HANDLE handle) {
    std::erase_if(Waits(), [handle](const Wait& wait) { return wait.handle == handle; });
}

void CPaintManagerUI::RunSignalledWaits() {
    for (HANDLE handle : WaitedHandles())
        if (WaitForSingleObject(handle, 0) == WAIT_OBJECT_0) RunWaitOf(handle);
}

// Each turn of the message loop comes here: the handles go into one array
// kept between turns instead of a new one each time.
bool CPaintManagerUI::WaitForMessageOrHandle() {
    static std::vector<HANDLE> handles;
    handles.clear();
    for (const Wait& wait : Waits()) handles.push_back(wait.handle);
    const DWORD count = static_cast<DWORD>(handles.size());
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(count, handles.data(), INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke >= WAIT_OBJECT_0 + count) return woke == WAIT_OBJECT_0 + count;
    RunWaitOf(handles[woke - WAIT_OBJECT_0]);
    return true;
}
