// Runs one keyboard write at a time on a thread of its own, so that the
// window keeps answering while the keyboard takes its time (a macro block
// needs up to 6.5 s to be stored). The work sees only what it was given:
// it never touches controls or the window's data; when it ends, the thread
// posts a message to the window, whose thread then takes the results.
// The thread is made with the first write and waits for the next one, so a
// short write (a switch of profiles) makes no thread of its own; it ends
// when no write came for a while (under Wine a thread costs about 1 MB of
// memory), and the next write makes it again.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

namespace corvane {

// How long the writer's thread waits for the next write before it ends.
inline constexpr DWORD kWriterIdleEndMs = 1000;

class KeyboardWriter {
  public:
    explicit KeyboardWriter(UINT doneMessage, DWORD idleEndMs = kWriterIdleEndMs)
        : doneMessage_(doneMessage), idleEndMs_(idleEndMs) {}
    ~KeyboardWriter() { Stop(); }
    KeyboardWriter(const KeyboardWriter&) = delete;
    KeyboardWriter& operator=(const KeyboardWriter&) = delete;

    // Runs work on the writer's thread and posts the done message to window
    // when it has ended. False (and nothing runs) while a write runs already
    // or when no thread could be made.
    [[nodiscard]] bool Start(HWND window, std::function<void()> work);
    bool Running() const { return running_; }
    // On the done message: the work has ended; what it made can be read.
    void Finish();
    // At shutdown: waits a bounded time for a write that still runs, then
    // ends the thread. One that does not end by then is left to the
    // process's end; it owns what it was given, so nothing is freed under it.
    void Stop();

    struct Shared;

  private:
    [[nodiscard]] bool MakeThread();
    // Takes the work on the thread unless it has ended while idle.
    [[nodiscard]] bool Give(HWND window, std::function<void()>& work);

    UINT doneMessage_;
    DWORD idleEndMs_;
    std::shared_ptr<Shared> shared_;
    bool running_ = false;
};

}  // namespace corvane
