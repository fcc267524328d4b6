// Threads that serve one connection each. Finished ones are joined whenever
// a new one starts or the count is asked, so an emulator that runs for days
// through any number of connections keeps only the threads still working.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace talvern::emulator {

class WorkerPool {
  public:
    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool() { JoinAll(); }

    void Spawn(std::function<void()> work);
    // Threads still working.
    size_t Running();
    // Waits for every thread; the caller has told them to stop.
    void JoinAll();

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void ReapFinished();  // with mutex_ held

    std::mutex mutex_;
    std::list<Worker> workers_;
};

}  // namespace talvern::emulator
