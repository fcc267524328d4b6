// The Task Scheduler service of the test's Wine prefix: Wine starts it only
// when asked, and only once another Wine process runs (the test is one).
#pragma once

#include <windows.h>

#include <string>

#include "win/scoped_win.h"

namespace corvane::test {

inline bool TaskSchedulerServiceRuns() {
    const SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (manager == nullptr) return false;
    const SC_HANDLE service = OpenServiceW(manager, L"Schedule", SERVICE_QUERY_STATUS);
    SERVICE_STATUS status = {};
    const bool running = service != nullptr && QueryServiceStatus(service, &status) &&
                         status.dwCurrentState == SERVICE_RUNNING;
    if (service != nullptr) CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return running;
}

// Starts the service ("net start Schedule") and waits for it; true when it
// runs afterwards (also when it ran already). The first start in a fresh
// run of Wine's services can fail: it is asked for again, a few times.
inline bool StartTaskSchedulerService() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (TaskSchedulerServiceRuns()) return true;
        std::wstring commandLine = L"net.exe start Schedule";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info = {};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                            nullptr, &startup, &info))
            return false;
        const win::Handle process = win::ProcessOf(info);
        WaitForSingleObject(process.get(), 30000);
        for (int poll = 0; poll < 30 && !TaskSchedulerServiceRuns(); ++poll) Sleep(100);
    }
    return TaskSchedulerServiceRuns();
}

}  // namespace corvane::test
