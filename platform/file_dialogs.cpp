#include "platform/file_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/com_apartment.h"

namespace corvane {
namespace {

// The dialog's filter form: the '|' separators become zeros.
std::wstring NativeFilter(std::wstring filter) {
    std::replace(filter.begin(), filter.end(), L'|', L'\0');
    filter.push_back(L'\0');
    return filter;
}

using ShowFileDialog = BOOL(WINAPI*)(OPENFILENAMEW*);

// The dialog library is loaded when a dialog is first shown and stays loaded:
// it brings the printer spooler and its libraries with it, which a program
// that starts at every logon should not load before anyone asks for a file.
ShowFileDialog DialogFunction(const char* name) {
    static const HMODULE library = LoadLibraryW(L"comdlg32.dll");
    if (!library) return nullptr;
    return reinterpret_cast<ShowFileDialog>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

std::optional<std::wstring> ShowDialog(const FileDialogRequest& request, DWORD flags, const char* function) {
    // The dialog shows the shell's folders, which are COM objects.
    if (!JoinComApartment()) return std::nullopt;
    const ShowFileDialog show = DialogFunction(function);
    if (!show) return std::nullopt;
    const std::wstring filter = NativeFilter(request.filter);
    std::vector<wchar_t> path(32768, L'\0');
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = request.owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = request.initialFolder.empty() ? nullptr : request.initialFolder.c_str();
    dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    dialog.Flags = flags | OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (!show(&dialog)) return std::nullopt;
    return std::wstring(path.data());
}

}  // namespace

std::optional<std::wstring> Win32FileDialogs::ChooseFileToOpen(const FileDialogRequest& request) {
    const DWORD flags =
        OFN_HIDEREADONLY | (request.fileMustExist ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : 0);
    return ShowDialog(request, flags, "GetOpenFileNameW");
}

std::optional<std::wstring> Win32FileDialogs::ChooseFileToSave(const FileDialogRequest& request) {
    return ShowDialog(request, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "GetSaveFileNameW");
}

}  // namespace corvane
