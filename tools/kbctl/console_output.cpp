/*
 * Sends text to one of two standard streams, looked up afresh for each call. Both methods end in
 * WriteTo, which picks the encoding from the kind of handle.
 */
#include "tools/kbctl/console_output.h"

#include <windows.h>

#include <string>

#include "tools/kbctl/utf8_text.h"

namespace corvane::kbctl {
namespace {

void WriteTo(DWORD stream, std::u16string_view text) {
    const HANDLE handle = GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || text.empty()) return;
    DWORD mode = 0;
    DWORD written = 0;
    // The call succeeds only for a console, which makes it the test; the mode itself is not used.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide(text.begin(), text.end());
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const std::string bytes = Utf8Of(text);
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

void ConsoleOutput::Result(std::u16string_view text) {
    WriteTo(STD_OUTPUT_HANDLE, text);
}

void ConsoleOutput::Message(std::u16string_view text) {
    WriteTo(STD_ERROR_HANDLE, text);
}

}  // namespace corvane::kbctl
