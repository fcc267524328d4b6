#include "ui/link/early_read.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace corvane {
namespace {

constexpr DWORD kShutdownWaitMs = 5000;

DWORD WINAPI RunWork(void* parameter) {
    const std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(parameter));
    (*work)();
    return 0;
}

}  // namespace

EarlyRead::~EarlyRead() {
    Wait(kShutdownWaitMs);
}

bool EarlyRead::Start(std::function<void()> work) {
    if (thread_) return false;
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    thread_.Reset(CreateThread(nullptr, 0, &RunWork, owned.get(), 0, nullptr));
    if (!thread_) {
        std::fprintf(stderr, "early read: no thread (error %lu)\n", GetLastError());
        return false;
    }
    // The thread owns the work from now on.
    owned.release();
    return true;
}

bool EarlyRead::Wait(DWORD timeoutMs) {
    if (!thread_) return true;
    if (WaitForSingleObject(thread_.get(), timeoutMs) != WAIT_OBJECT_0) return false;
    thread_.Reset();
    return true;
}

}  // namespace corvane
