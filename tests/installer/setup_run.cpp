/*
 * Starts a program inside a job object and waits on the job instead of the process, so children
 * that outlive their parent count too. The order matters: the port is tied to the job first, then
 * the suspended process is put into the job, and then it may run.
 */
#include "tests/installer/setup_run.h"

#include "win/scoped_win.h"

namespace corvane::test {
namespace {

// A job that reports to a completion port when its last process has ended.
struct WatchedJob {
    win::Handle job{CreateJobObjectW(nullptr, nullptr)};
    // INVALID_HANDLE_VALUE with no existing port creates a new one tied to no file.
    win::Handle port{CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1)};

    bool Watch() {
        JOBOBJECT_ASSOCIATE_COMPLETION_PORT association = {};
        association.CompletionKey = job.get();
        association.CompletionPort = port.get();
        return job && port &&
               SetInformationJobObject(job.get(), JobObjectAssociateCompletionPortInformation, &association,
                                       sizeof(association));
    }

    bool WaitUntilEmpty(ULONGLONG deadline) const {
        for (;;) {
            const ULONGLONG now = GetTickCount64();
            // Checked before the subtraction below, which is unsigned and would wrap. Other job
            // messages loop back here with the time left: after 20 of 60 seconds, 40 remain.
            if (now >= deadline) return false;
            DWORD message = 0;
            ULONG_PTR key = 0;
            LPOVERLAPPED detail = nullptr;
            if (!GetQueuedCompletionStatus(port.get(), &message, &key, &detail,
                                           static_cast<DWORD>(deadline - now)))
                return false;
            if (message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) return true;
        }
    }
};

}  // namespace

SetupRun RunSetupProgram(const std::wstring& commandLine, DWORD timeoutMs) {
    SetupRun run;
    WatchedJob watched;
    // Each early return leaves finished false with exit code 0, so callers must look at finished
    // first.
    if (!watched.Watch()) return run;
    // CreateProcessW may write into the command line, so it gets a copy.
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &info))
        return run;
    const win::Handle thread(info.hThread);
    const win::Handle process(info.hProcess);
    if (!AssignProcessToJobObject(watched.job.get(), process.get())) {
        // Still suspended, the process would otherwise stay for good.
        TerminateProcess(process.get(), 1);
        return run;
    }
    ResumeThread(thread.get());
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    run.finished = watched.WaitUntilEmpty(deadline);
    // Ends the whole tree, so nothing runs on into the next test.
    if (!run.finished) TerminateJobObject(watched.job.get(), 1);
    GetExitCodeProcess(process.get(), &run.exitCode);
    return run;
}

}  // namespace corvane::test
