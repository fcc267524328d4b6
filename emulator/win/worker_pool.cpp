#include "worker_pool.h"

namespace talvern::emulator {

void WorkerPool::Spawn(std::function<void()> work) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([work = std::move(work), done] {
        work();
        *done = true;
    });
    std::lock_guard lock(mutex_);
    ReapFinished();
    workers_.push_back({std::move(thread), done});
}

size_t WorkerPool::Running() {
    std::lock_guard lock(mutex_);
    ReapFinished();
    return workers_.size();
}

void WorkerPool::JoinAll() {
    // Joined outside the lock: a worker that asks for the count meanwhile must not wait on it.
    std::list<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker.thread.join();
}

void WorkerPool::ReapFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (*it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace talvern::emulator
