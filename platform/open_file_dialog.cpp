/*
 * Shows the system's file-open dialog and returns the chosen path, blocking until it closes.
 */
#include "platform/open_file_dialog.h"

#include <commdlg.h>

#include <vector>

namespace corvane {

std::optional<std::wstring> Win32ProgramFileDialog::ChooseProgram(HWND owner) {
    // "All files(*.*)|*.*||" in the dialog's form: pairs ended by zeros.
    static constexpr wchar_t kFilter[] = L"All files(*.*)\0*.*\0";
    // The leading zero tells the dialog there is no initial file name; the size leaves room for
    // long paths.
    std::vector<wchar_t> path(32768, L'\0');
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilter;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return std::wstring(path.data());
}

}  // namespace corvane
