// Started by a key's host action in the keyboard link's tests: appends one
// line to "<its own path>.ran", so a test can count how often it ran.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    const std::wstring marker = std::wstring(path) + L".ran";
    FILE* out = _wfopen(marker.c_str(), L"a");
    if (out == nullptr) return 1;
    fputs("ran\n", out);
    fclose(out);
    return 0;
}
