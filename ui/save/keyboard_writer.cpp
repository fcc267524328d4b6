#include "ui/save/keyboard_writer.h"

#include <cstdio>
#include <memory>

namespace corvane {
namespace {

// Longer than the longest write (a full macro block's 6.5 s store plus its commands).
constexpr DWORD kStopWaitMs = 10000;

// What the thread owns, and frees when it ends.
struct WriteContext {
    std::function<void()> work;
    HWND window;
    UINT doneMessage;
};

}  // namespace

bool KeyboardWriter::Start(HWND window, std::function<void()> work) {
    if (thread_) return false;
    auto context = std::make_unique<WriteContext>(WriteContext{std::move(work), window, doneMessage_});
    thread_ = win::Handle(CreateThread(nullptr, 0, &KeyboardWriter::Run, context.get(), 0, nullptr));
    if (!thread_) {
        std::fprintf(stderr, "keyboard write: no thread (error %lu)\n", GetLastError());
        return false;
    }
    // The thread owns it now.
    context.release();
    return true;
}

DWORD WINAPI KeyboardWriter::Run(void* context) {
    const std::unique_ptr<WriteContext> write(static_cast<WriteContext*>(context));
    write->work();
    // A window that is gone has nobody to tell.
    PostMessageW(write->window, write->doneMessage, 0, 0);
    return 0;
}

void KeyboardWriter::Finish() {
    if (!thread_) return;
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_ = win::Handle();
}

void KeyboardWriter::Stop() {
    if (!thread_) return;
    if (WaitForSingleObject(thread_.get(), kStopWaitMs) != WAIT_OBJECT_0)
        std::fprintf(stderr, "keyboard write: still running at shutdown\n");
    thread_ = win::Handle();
}

}  // namespace corvane
