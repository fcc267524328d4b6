// Started by a key's host action in the keyboard link's tests: appends one
// line to "<its own path>.ran" naming the program that started it (the
// desktop shell's "explorer.exe" or the test itself), so a test can count
// how often it ran and see who started it.
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

std::wstring ParentProgramName() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return L"?";
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    DWORD parent = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId()) parent = entry.th32ParentProcessID;
    }
    std::wstring name = L"?";
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == parent) name = entry.szExeFile;
    }
    CloseHandle(snapshot);
    return name;
}

}  // namespace

int wmain() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    const std::wstring marker = std::wstring(path) + L".ran";
    FILE* out = _wfopen(marker.c_str(), L"a");
    if (out == nullptr) return 1;
    fwprintf(out, L"%ls\n", ParentProgramName().c_str());
    fclose(out);
    return 0;
}
