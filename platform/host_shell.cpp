#include "platform/host_shell.h"

namespace corvane {
namespace {

INPUT KeyEvent(uint8_t virtualKey, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    return input;
}

}  // namespace

StartResult Win32HostShell::OpenFile(HWND owner, const std::wstring& file, const std::wstring& parameters,
                                     int show) {
    return OpenAsDesktopUser(elevated_, owner, file, parameters, show);
}

void Win32HostShell::PressKey(uint8_t virtualKey) {
    INPUT events[2] = {KeyEvent(virtualKey, 0), KeyEvent(virtualKey, KEYEVENTF_KEYUP)};
    SendInput(2, events, sizeof(INPUT));
}

}  // namespace corvane
