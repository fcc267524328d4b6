// The platform side of the model's host services: message boxes (without
// owner, or owned by the main window) and sleeps on the calling thread.
#pragma once

#include <windows.h>

#include "model/device_library.h"
#include "model/host_services.h"

namespace corvane {

class Win32HostServices final : public HostServices {
  public:
    void ShowNotice(const wchar_t* text, const wchar_t* caption) override;
    void ShowInformationNotice(const wchar_t* text, const wchar_t* caption) override;
    void ShowWarningNotice(const wchar_t* text, const wchar_t* caption) override;
    void ShowOwnedNotice(const wchar_t* text, const wchar_t* caption) override;
    bool AskYesNo(const wchar_t* text, const wchar_t* caption) override;
    void SleepMilliseconds(uint32_t ms) override;

    // The window that owned notices belong to; none until the main window exists.
    void SetOwnerWindow(HWND owner) { owner_ = owner; }

  private:
    HWND owner_ = nullptr;
};

// The process-wide instance.
Win32HostServices& TheHostServices();

}  // namespace corvane
