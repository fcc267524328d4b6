/*
 * Reads steady_clock, which never runs backwards, so deadlines built from NowMs hold when the wall
 * clock is changed; one instance, built on the first call, serves the whole process.
 */
#include <chrono>
#include <thread>

#include "report_transport.h"

namespace talvern {
namespace {

class SteadyPacer final : public Pacer {
  public:
    uint64_t NowMs() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

Pacer& SystemPacer() {
    static SteadyPacer pacer;
    return pacer;
}

}  // namespace talvern
