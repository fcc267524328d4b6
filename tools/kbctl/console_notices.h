// The host services of a console program: the notices the
// program shows in message boxes (the macro block limit, a missing entry
// point of the device library) become messages on standard error, with
// their caption in front; pauses are real.
#pragma once

#include <functional>

#include "model/device_library.h"
#include "model/host_services.h"
#include "tools/kbctl/output.h"

namespace corvane::kbctl {

class ConsoleNotices final : public HostServices {
  public:
    using Sleeper = std::function<void(uint32_t ms)>;
    ConsoleNotices(Output& output, Sleeper sleeper) : output_(output), sleeper_(std::move(sleeper)) {}

    void ShowNotice(const wchar_t* text, const wchar_t* caption) override;
    void SleepMilliseconds(uint32_t ms) override { sleeper_(ms); }

  private:
    Output& output_;
    Sleeper sleeper_;
};

}  // namespace corvane::kbctl
