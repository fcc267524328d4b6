/*
 * Builds the record Windows attaches to a HID interface change and sends it to the top-level
 * windows one after another. The window handles are collected first, so the slow sends happen
 * after the enumeration has ended.
 */
#include "device_broadcast.h"

#include <windows.h>
#include <dbt.h>

#include <cstddef>
#include <cwchar>
#include <vector>

namespace talvern::emulator {
namespace {

constexpr GUID kHidInterfaceClass = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
// A window that does not answer within this time is skipped, as the system does.
constexpr UINT kPerWindowTimeoutMs = 2000;

// The LPARAM carries the vector to fill; returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

}  // namespace

std::wstring HidInterfaceName(uint16_t product_id) {
    wchar_t name[160];
    std::swprintf(
        name, std::size(name),
        L"\\\\?\\HID#VID_251F&PID_%04X&MI_00#7&1c0d5e2a&0&0000#{4D1E55B2-F16F-11CF-88CB-001111000030}",
        product_id);
    return name;
}

int BroadcastDeviceChange(bool arrival, uint16_t product_id) {
    const std::wstring name = HidInterfaceName(product_id);
    // The record ends in a variable-length name, so its size is the offset of the name plus the
    // characters and their terminating null.
    const size_t size =
        offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + (name.size() + 1) * sizeof(wchar_t);
    std::vector<std::byte> buffer(size);
    auto* record = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(buffer.data());
    record->dbcc_size = static_cast<DWORD>(size);
    record->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    record->dbcc_classguid = kHidInterfaceClass;
    std::wmemcpy(record->dbcc_name, name.c_str(), name.size() + 1);

    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    const WPARAM event = arrival ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE;
    int reached = 0;
    for (HWND window : windows) {
        DWORD_PTR answer = 0;
        // The call returns once the window has answered or been given up, so the record can live
        // on this stack frame's buffer. Windows that time out are not counted, and several slow
        // ones add up their waits.
        if (SendMessageTimeoutW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(record),
                                SMTO_ABORTIFHUNG | SMTO_NORMAL, kPerWindowTimeoutMs, &answer))
            ++reached;
    }
    return reached;
}

}  // namespace talvern::emulator
