#include "ui/save/keyboard_writer.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "win/scoped_win.h"

namespace corvane {

// What the window's thread and the writer's thread share; the thread holds
// it too, so a thread left running at shutdown frees nothing it still uses.
struct KeyboardWriter::Shared {
    win::Handle thread;
    // Set by the window's thread when work (or the end) waits for the thread.
    win::Handle wake{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    // Set by the writer's thread when the work it was given has ended.
    win::Handle ended{CreateEventW(nullptr, TRUE, TRUE, nullptr)};
    DWORD idleEndMs = INFINITE;
    std::atomic<bool> quit{false};
    // Guards what follows: a write given just as the thread ends idle
    // either reaches it or finds it ended.
    std::mutex given;
    std::function<void()> work;
    HWND window = nullptr;
    UINT doneMessage = 0;
    bool endedIdle = false;
};

namespace {

// Longer than the longest write (a full macro block's 6.5 s store plus its commands).
constexpr DWORD kStopWaitMs = 10000;

DWORD WINAPI Serve(void* context) {
    const std::unique_ptr<std::shared_ptr<KeyboardWriter::Shared>> held(
        static_cast<std::shared_ptr<KeyboardWriter::Shared>*>(context));
    KeyboardWriter::Shared& shared = **held;
    for (;;) {
        const DWORD waited = WaitForSingleObject(shared.wake.get(), shared.idleEndMs);
        if (waited == WAIT_TIMEOUT) {
            const std::lock_guard lock(shared.given);
            if (shared.work == nullptr) {
                shared.endedIdle = true;
                return 0;
            }
            // A write came as the wait ended; its wake is still set.
            continue;
        }
        if (waited != WAIT_OBJECT_0) {
            std::fprintf(stderr, "keyboard write: wait failed (error %lu)\n", GetLastError());
            return 1;
        }
        if (shared.quit) return 0;
        // Freed here, on this thread, like everything the work made.
        std::function<void()> work;
        HWND window = nullptr;
        {
            const std::lock_guard lock(shared.given);
            work = std::move(shared.work);
            shared.work = nullptr;
            window = shared.window;
        }
        work();
        work = nullptr;
        SetEvent(shared.ended.get());
        // A window that is gone has nobody to tell.
        PostMessageW(window, shared.doneMessage, 0, 0);
    }
}

}  // namespace

bool KeyboardWriter::MakeThread() {
    auto shared = std::make_shared<Shared>();
    if (!shared->wake || !shared->ended) {
        std::fprintf(stderr, "keyboard write: no events (error %lu)\n", GetLastError());
        return false;
    }
    shared->doneMessage = doneMessage_;
    shared->idleEndMs = idleEndMs_;
    auto context = std::make_unique<std::shared_ptr<Shared>>(shared);
    shared->thread = win::Handle(CreateThread(nullptr, 0, &Serve, context.get(), 0, nullptr));
    if (!shared->thread) {
        std::fprintf(stderr, "keyboard write: no thread (error %lu)\n", GetLastError());
        return false;
    }
    // The thread owns it now.
    context.release();
    shared_ = std::move(shared);
    return true;
}

bool KeyboardWriter::Give(HWND window, std::function<void()>& work) {
    const std::lock_guard lock(shared_->given);
    if (shared_->endedIdle) return false;
    shared_->work = std::move(work);
    shared_->window = window;
    ResetEvent(shared_->ended.get());
    SetEvent(shared_->wake.get());
    return true;
}

bool KeyboardWriter::Start(HWND window, std::function<void()> work) {
    if (running_) return false;
    if (!shared_ || !Give(window, work)) {
        // The thread that ended idle holds what it shared until it is gone.
        shared_.reset();
        if (!MakeThread() || !Give(window, work)) return false;
    }
    running_ = true;
    return true;
}

void KeyboardWriter::Finish() {
    if (!running_) return;
    WaitForSingleObject(shared_->ended.get(), INFINITE);
    running_ = false;
}

void KeyboardWriter::Stop() {
    if (!shared_) return;
    if (running_ && WaitForSingleObject(shared_->ended.get(), kStopWaitMs) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "keyboard write: still running at shutdown\n");
    } else {
        shared_->quit = true;
        SetEvent(shared_->wake.get());
        if (WaitForSingleObject(shared_->thread.get(), kStopWaitMs) != WAIT_OBJECT_0)
            std::fprintf(stderr, "keyboard write: thread did not end at shutdown\n");
    }
    running_ = false;
    shared_.reset();
}

}  // namespace corvane
