// The platform side of the model's host services: message boxes without
// owner and sleeps on the calling thread.
#pragma once

#include "model/device_library.h"
#include "model/host_services.h"

namespace corvane {

class Win32HostServices final : public HostServices {
  public:
    void ShowNotice(const wchar_t* text, const wchar_t* caption) override;
    void ShowInformationNotice(const wchar_t* text, const wchar_t* caption) override;
    void ShowWarningNotice(const wchar_t* text, const wchar_t* caption) override;
    void SleepMilliseconds(uint32_t ms) override;
};

// The process-wide instance.
HostServices& TheHostServices();

}  // namespace corvane
