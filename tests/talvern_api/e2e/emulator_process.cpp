#include "emulator_process.h"

#include <atomic>
#include <vector>

#include "control_channel.h"
#include "link_name.h"

namespace talvern::testing {
namespace {

constexpr DWORD kStartTimeoutMs = 10000;
constexpr DWORD kStopTimeoutMs = 10000;

std::wstring UniqueName() {
    static std::atomic<int> counter = 0;
    return L"talvern-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) +
           L"-" + std::to_wstring(GetTickCount64());
}

std::wstring TempFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, path);
    return path;
}

}  // namespace

std::wstring DistFolder() {
    return TALVERN_DIST_DIR;
}

EmulatorProcess::EmulatorProcess(std::wstring extra_options)
    : pipe_name_(UniqueName()),
      state_file_(TempFolder() + pipe_name_ + L".state"),
      extra_options_(std::move(extra_options)) {}

EmulatorProcess::~EmulatorProcess() {
    Stop();
    DeleteFileW(state_file_.c_str());
}

bool EmulatorProcess::Start() {
    std::wstring command = L"\"" + DistFolder() + L"\\TalvernKeyboardEmulator.exe\" serve --pipe " +
                           pipe_name_ + L" --state \"" + state_file_ + L"\" " + extra_options_;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &info))
        return false;
    process_ = win::ProcessOf(info);
    const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
    while (GetTickCount64() < deadline) {
        if (Control("status\n").ok) return true;
        if (WaitForSingleObject(process_.get(), 20) == WAIT_OBJECT_0) return false;
    }
    return false;
}

void EmulatorProcess::Stop() {
    if (!process_) return;
    Control("stop\n");
    if (WaitForSingleObject(process_.get(), kStopTimeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(process_.get(), 9);
    process_.Reset();
}

ControlAnswer EmulatorProcess::Control(const std::string& line) const {
    const auto reply = SendControlLine(pipe_name_, line);
    if (!reply) return {};
    return {reply->ok, reply->text};
}

int EmulatorProcess::RunProgram(const std::wstring& arguments, std::string* output) const {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return -1;
    const win::Handle reader(read_end);
    win::Handle writer(write_end);
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    std::wstring command =
        L"\"" + DistFolder() + L"\\TalvernKeyboardEmulator.exe\" --pipe " + pipe_name_ + L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    startup.hStdInput = nullptr;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &info)) {
        if (output) *output = "the emulator did not start: error " + std::to_string(GetLastError());
        return -1;
    }
    const win::Handle child = win::ProcessOf(info);
    writer.Reset();
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
    WaitForSingleObject(child.get(), kStopTimeoutMs);
    DWORD code = 0;
    GetExitCodeProcess(child.get(), &code);
    if (output) *output = text;
    return static_cast<int>(code);
}

}  // namespace talvern::testing
