#include "emulator_process.h"

#include <atomic>
#include <thread>
#include <vector>

#include "control_channel.h"
#include "link_name.h"

namespace talvern::testing {
namespace {

constexpr DWORD kStartTimeoutMs = 10000;
constexpr DWORD kStopTimeoutMs = 10000;
// A command of the emulator program waits at most for one control answer (15 s).
constexpr DWORD kProgramTimeoutMs = 30000;
// Under Wine 8 on a loaded machine about one process start in a thousand
// dies before it runs ("failed to map the shared user data": its fixed
// address was taken) and CreateProcess fails with ERROR_INTERNAL_ERROR. That
// start is tried again; any other failure is the emulator's.
constexpr int kStartAttempts = 3;

std::wstring UniqueName() {
    // The process id separates test programs running together, the counter separates objects
    // within one, and the tick count guards against a process id used again later.
    static std::atomic<int> counter = 0;
    return L"talvern-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) +
           L"-" + std::to_wstring(GetTickCount64());
}

std::wstring TempFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, path);
    return path;
}

// Every emulator of this process runs in one job that ends them when the
// process goes and its handles close with it.
HANDLE EmulatorJob() {
    static const win::Handle job = [] {
        win::Handle made(CreateJobObjectW(nullptr, nullptr));
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made &&
            !SetInformationJobObject(made.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
            made.Reset();
        return made;
    }();
    return job.get();
}

// Starts the emulator program with arguments, in the job, without a console:
// a console of its own would be one more process (a console host) per
// emulator, started and answered before the emulator serves.
win::Handle StartEmulator(const std::wstring& arguments, STARTUPINFOW& startup, bool inherit_handles) {
    std::wstring command = L"\"" + DistFolder() + L"\\TalvernKeyboardEmulator.exe\" " + arguments;
    if (EmulatorJob() == nullptr) return win::Handle();
    PROCESS_INFORMATION info{};
    bool created = false;
    for (int attempt = 0; attempt < kStartAttempts && !created; ++attempt) {
        created = CreateProcessW(nullptr, command.data(), nullptr, nullptr, inherit_handles,
                                 DETACHED_PROCESS | CREATE_SUSPENDED, nullptr, nullptr, &startup, &info);
        if (!created && GetLastError() != ERROR_INTERNAL_ERROR) break;
    }
    if (!created) return win::Handle();
    const win::Handle thread(info.hThread);
    win::Handle process(info.hProcess);
    if (!AssignProcessToJobObject(EmulatorJob(), process.get()) || ResumeThread(thread.get()) == DWORD(-1)) {
        TerminateProcess(process.get(), 9);
        return win::Handle();
    }
    return process;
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
    // The emulator has to be gone before its state file is deleted, or it could still hold or
    // rewrite it.
    Stop();
    DeleteFileW(state_file_.c_str());
}

bool EmulatorProcess::Start() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    process_ =
        StartEmulator(L"serve --pipe " + pipe_name_ + L" --state \"" + state_file_ + L"\" " + extra_options_,
                      startup, false);
    if (!process_) return false;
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
    if (WaitForSingleObject(process_.get(), kStopTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_.get(), 9);
        // The next test may take the same state file: the process is gone first.
        WaitForSingleObject(process_.get(), kStopTimeoutMs);
    }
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
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    startup.hStdInput = nullptr;
    const win::Handle child = StartEmulator(L"--pipe " + pipe_name_ + L" " + arguments, startup, true);
    if (!child) {
        if (output) *output = "the emulator did not start: error " + std::to_string(GetLastError());
        return -1;
    }
    writer.Reset();
    // Read on a thread of its own, so the wait for the program keeps its deadline
    // while the program writes more than the pipe holds.
    std::string text;
    std::thread read_all([&] {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(read_end, buffer, sizeof buffer, &read, nullptr) && read > 0)
            text.append(buffer, read);
    });
    const bool ended = WaitForSingleObject(child.get(), kProgramTimeoutMs) == WAIT_OBJECT_0;
    // Ending it closes the last write end, which ends the read.
    if (!ended) TerminateProcess(child.get(), 9);
    read_all.join();
    DWORD code = 0;
    GetExitCodeProcess(child.get(), &code);
    if (output) *output = ended ? text : text + "(the emulator did not end in time)";
    return ended ? static_cast<int>(code) : -1;
}

}  // namespace talvern::testing
