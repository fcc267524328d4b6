// One keyboard's writers' turn shared by the device sessions of a test, as
// the named mutex is shared by processes: each session takes it through a
// SharedTurn of its own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "writer_turn.h"

namespace talvern::testing {

struct TurnLock {
    std::mutex mutex;
    std::condition_variable freed;
    const void* holder = nullptr;
    int takes = 0;  // turns taken so far
};

class SharedTurn final : public WriterTurn {
  public:
    explicit SharedTurn(TurnLock& lock) : lock_(lock) {}
    ~SharedTurn() override { Close(); }
    TurnResult Take(uint32_t wait_ms) override {
        std::unique_lock guard(lock_.mutex);
        if (closed_) return TurnResult::kFailed;
        if (lock_.holder == this) return TurnResult::kTaken;
        if (!lock_.freed.wait_for(guard, std::chrono::milliseconds(wait_ms),
                                  [&] { return lock_.holder == nullptr || closed_; }))
            return TurnResult::kBusy;
        if (closed_) return TurnResult::kFailed;
        lock_.holder = this;
        ++lock_.takes;
        return TurnResult::kTaken;
    }
    void Give() override {
        std::lock_guard guard(lock_.mutex);
        if (lock_.holder == this) lock_.holder = nullptr;
        lock_.freed.notify_all();
    }
    void Close() override {
        {
            std::lock_guard guard(lock_.mutex);
            closed_ = true;
        }
        Give();
    }

  private:
    TurnLock& lock_;
    bool closed_ = false;  // under lock_.mutex
};

}  // namespace talvern::testing
