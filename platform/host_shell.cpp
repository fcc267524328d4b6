#include "platform/host_shell.h"

#include <shellapi.h>

#include "platform/com_apartment.h"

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

void Win32HostShell::OpenFile(HWND owner, const std::wstring& file, const std::wstring& parameters,
                              int show) {
    // The shell's handlers may be COM objects; without an apartment only plain programs open.
    if (!JoinComApartment()) return;
    ShellExecuteW(owner, L"open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(), nullptr,
                  show);
}

void Win32HostShell::PressKey(uint8_t virtualKey) {
    // Both events go in one SendInput call, so no other input can slip between down and up;
    // without the second the key would stay pressed.
    INPUT events[2] = {KeyEvent(virtualKey, 0), KeyEvent(virtualKey, KEYEVENTF_KEYUP)};
    SendInput(2, events, sizeof(INPUT));
}

}  // namespace corvane
