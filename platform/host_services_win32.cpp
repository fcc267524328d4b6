#include "platform/host_services_win32.h"
#include "model/host_services.h"

#include <windows.h>

namespace corvane {

void Win32HostServices::ShowNotice(const wchar_t* text, const wchar_t* caption) {
    MessageBoxW(nullptr, text, caption, MB_OK);
}

void Win32HostServices::ShowInformationNotice(const wchar_t* text, const wchar_t* caption) {
    MessageBoxW(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}

void Win32HostServices::ShowWarningNotice(const wchar_t* text, const wchar_t* caption) {
    MessageBoxW(nullptr, text, caption, MB_OK | MB_ICONWARNING);
}

void Win32HostServices::ShowOwnedNotice(const wchar_t* text, const wchar_t* caption) {
    // A null or already destroyed owner falls back to no owner, since MessageBoxW fails without
    // showing anything when given an invalid window handle.
    MessageBoxW(IsWindow(owner_) ? owner_ : nullptr, text, caption, MB_OK);
}

bool Win32HostServices::AskYesNo(const wchar_t* text, const wchar_t* caption) {
    return MessageBoxW(IsWindow(owner_) ? owner_ : nullptr, text, caption, MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

void Win32HostServices::SleepMilliseconds(uint32_t ms) {
    Sleep(ms);
}

Win32HostServices& TheHostServices() {
    static Win32HostServices services;
    return services;
}

}  // namespace corvane
