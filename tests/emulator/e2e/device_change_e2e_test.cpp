// The emulator's plug commands reach the program's windows as the system's
// device-change broadcasts would.
#include <gtest/gtest.h>

#include <windows.h>
#include <dbt.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "control_channel.h"
#include "emulator_process.h"
#include "tests/support/wine_paths.h"

namespace talvern::testing {
namespace {

// One device change as the window saw it. The name is copied into a string because the record
// behind lparam is only good while the message is being handled.
struct Broadcast {
    WPARAM event;
    DWORD device_type;
    GUID class_guid;
    std::wstring name;
};

// Global because a window procedure gets no context argument. It is filled on the thread that owns
// the window, which is the test's own thread, so it needs no lock, and its order is the order of
// arrival.
std::vector<Broadcast> g_received;

LRESULT CALLBACK RecordingWindow(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Some device changes, such as DBT_DEVNODES_CHANGED, carry no record: their lparam is 0 and
    // they go to DefWindowProcW uncounted.
    if (message == WM_DEVICECHANGE && lparam) {
        const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lparam);
        Broadcast broadcast{wparam, header->dbch_devicetype, {}, {}};
        // The class GUID and the name exist only in this record layout; for another device type
        // both stay empty and the test's comparisons fail.
        if (header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE) {
            const auto* record = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(lparam);
            broadcast.class_guid = record->dbcc_classguid;
            broadcast.name = record->dbcc_name;
        }
        g_received.push_back(broadcast);
        return TRUE;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Runs a control command on another thread while this one answers window messages.
ControlAnswer ControlWhilePumping(const EmulatorProcess& emulator, const std::string& line) {
    ControlAnswer answer;
    std::atomic<bool> done = false;
    std::thread control([&] {
        answer = emulator.Control(line);
        // Set after the answer is stored, so the loop below cannot end before the command has.
        done = true;
    });
    // A message sent from another process reaches the window only while this thread fetches
    // messages. Blocking in Control() here would leave such a sender waiting.
    while (!done) {
        // The finished thread wakes nothing in this wait, so the 20 ms limit bounds how late done
        // is noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    // Joined before answer is read, and because destroying a joinable std::thread ends the
    // process.
    control.join();
    return answer;
}

TEST(DeviceChange, PlugCommandsBroadcastHidInterfaceArrivalAndRemoval) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = RecordingWindow;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"TalvernDeviceChangeProbe";
    RegisterClassW(&window_class);
    // Wine's desktop may still be starting when the test run begins: give it a moment.
    HWND window = nullptr;
    // At most 25 tries with 200 ms after each failure, about 5 seconds in all.
    for (int attempt = 0; attempt < 25 && !window; ++attempt) {
        // A top-level window, though never shown: message-only windows receive no broadcasts.
        window = CreateWindowExW(0, window_class.lpszClassName, L"probe", WS_OVERLAPPED, 0, 0, 10, 10,
                                 nullptr, nullptr, window_class.hInstance, nullptr);
        if (!window) Sleep(200);
    }
    ASSERT_TRUE(window) << GetLastError();
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());

    // The window already exists here, so no broadcast is missed. Five commands should give four
    // records, as the repeated parts-unplug changes nothing.
    ASSERT_TRUE(ControlWhilePumping(emulator, "unplug\n").ok);
    ASSERT_TRUE(ControlWhilePumping(emulator, "plug\n").ok);
    ASSERT_TRUE(ControlWhilePumping(emulator, "parts-plug\n").ok);
    ASSERT_TRUE(ControlWhilePumping(emulator, "parts-unplug\n").ok);
    ASSERT_TRUE(ControlWhilePumping(emulator, "parts-unplug\n").ok) << "already out: no broadcast";
    DestroyWindow(window);

    constexpr GUID kHid = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    const std::vector<std::pair<WPARAM, std::wstring>> expected = {
        {DBT_DEVICEREMOVECOMPLETE, L"PID_2000"},
        {DBT_DEVICEARRIVAL, L"PID_2000"},
        {DBT_DEVICEARRIVAL, L"PID_2005"},
        {DBT_DEVICEREMOVECOMPLETE, L"PID_2005"},
    };
    // Fatal on a mismatch, since the loop indexes g_received by the positions of expected.
    ASSERT_EQ(g_received.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Broadcast& b = g_received[i];
        EXPECT_EQ(b.event, expected[i].first) << i;
        EXPECT_EQ(b.device_type, static_cast<DWORD>(DBT_DEVTYP_DEVICEINTERFACE));
        EXPECT_TRUE(IsEqualGUID(b.class_guid, kHid));
        // rfind with position 0 matches only at the start, so this is a prefix test: the first
        // name must begin with \\?\HID#VID_251F&PID_2000&MI_00#.
        EXPECT_EQ(b.name.rfind(L"\\\\?\\HID#VID_251F&" + expected[i].second + L"&MI_00#", 0), 0u) << i;
        EXPECT_NE(b.name.find(L"#{4D1E55B2-F16F-11CF-88CB-001111000030}"), std::wstring::npos);
    }
}

TEST(EmulatorState, DamagedStateFileIsKeptAsideAndTheKeyboardStartsEmpty) {
    EmulatorProcess emulator;
    const HANDLE file =
        CreateFileW(emulator.state_file().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "damaged", 7, &written, nullptr);
    // Opened without sharing, so it must be closed before the emulator can read it.
    CloseHandle(file);
    ASSERT_TRUE(emulator.Start());
    EXPECT_NE(emulator.Control("dump\n").text.find("macro block 0 bytes"), std::string::npos);
    const std::wstring aside = emulator.state_file() + L".unreadable";
    EXPECT_NE(GetFileAttributesW(aside.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing is lost";
    emulator.Stop();
    DeleteFileW(aside.c_str());
}

// A test's process that ends without stopping its emulator (a crash, a kill at
// the runner's timeout) takes the emulator with it: one left serving would
// keep the runner waiting on its output pipe.
TEST(EmulatorState, AnEmulatorEndsWithTheProcessThatStartedIt) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, &inherit, 0));
    const win::Handle reader(read_end);
    win::Handle writer(write_end);
    // Both pipe ends were created inheritable; only the write end is meant for the child.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    // Quoted for blanks in the path, and held in a mutable string because CreateProcessW may write
    // to its command line.
    std::wstring command = L"\"" + corvane::test::WindowsPath(EMULATOR_HOLDER_EXE) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                               nullptr, &startup, &info))
        << GetLastError();
    const win::Handle holder = win::ProcessOf(info);
    // While this process kept its own write end open, the read below could never see the pipe end
    // if the holder died silently.
    writer.Reset();
    // The holder writes one line, or ends (the read then ends too).
    std::string line;
    char c = 0;
    DWORD read = 0;
    // Read byte by byte to stop at the newline, as the holder stays alive after its line and a
    // larger wait might not return.
    while (ReadFile(read_end, &c, 1, &read, nullptr) && read == 1 && c != '\n')
        if (c != '\r') line += c;
    const std::wstring pipe(line.begin(), line.end());
    ASSERT_FALSE(pipe.empty()) << "the holder did not start its emulator";
    ASSERT_TRUE(talvern::SendControlLine(pipe, "status\n")) << "its emulator serves";

    // Termination runs no destructors, so the holder gets no chance to stop its emulator itself.
    ASSERT_TRUE(TerminateProcess(holder.get(), 9));
    ASSERT_EQ(WaitForSingleObject(holder.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    // The emulator may go slightly later than the holder, so it is asked every 50 ms for up to 10
    // seconds until no answer comes.
    const ULONGLONG deadline = GetTickCount64() + 10000;
    bool serving = true;
    while (serving && GetTickCount64() < deadline) {
        serving = talvern::SendControlLine(pipe, "status\n").has_value();
        if (serving) Sleep(50);
    }
    EXPECT_FALSE(serving) << "the emulator outlived the process that started it";
}

TEST(EmulatorState, SecondEmulatorOnTheSamePipeRefusesToServe) {
    EmulatorProcess first;
    ASSERT_TRUE(first.Start());
    std::string output;
    // A second server on the same name would take over the keyboard's clients.
    EXPECT_EQ(first.RunProgram(L"serve --state NUL", &output), 2) << output;
    // The refused start must leave the first emulator answering on its pipe.
    EXPECT_TRUE(first.Control("status\n").ok);
}

}  // namespace
}  // namespace talvern::testing
