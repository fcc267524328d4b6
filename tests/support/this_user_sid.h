// The security identifier of the user a test runs as.
#pragma once

#include <windows.h>

#include <sddl.h>

#include <string>

namespace corvane::test {

// The string form of this process's user, for an owner that is no
// administrators' group ("S-1-5-21-...").
inline std::wstring ThisUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    BYTE buffer[256] = {};
    DWORD size = 0;
    std::wstring text;
    if (GetTokenInformation(token, TokenUser, buffer, sizeof(buffer), &size)) {
        wchar_t* sid = nullptr;
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid)) {
            text = sid;
            LocalFree(sid);
        }
    }
    CloseHandle(token);
    return text;
}

}  // namespace corvane::test
