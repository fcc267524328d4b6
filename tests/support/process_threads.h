// The threads of this process, counted through the system's snapshot: a
// thread a test expects to have ended still counts until it has.
#pragma once

#include <windows.h>

#include <tlhelp32.h>

#include "win/scoped_win.h"

namespace corvane::test {

inline int ThreadsOfThisProcess() {
    const win::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    return count;
}

}  // namespace corvane::test
