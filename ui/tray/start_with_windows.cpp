/*
 * Switches the program's logon task on and off and reports a refusal to the user. StartWithWindows
 * builds the task afresh from the running program's path and kTrayArgument, then hands it to the
 * LogonTasks it was given. No on/off state is kept here: IsOn asks the tasks each time.
 */
#include "ui/tray/start_with_windows.h"

#include <windows.h>

#include <cwchar>

#include "model/host_services.h"
#include "storage/program_state.h"
#include "ui/texts/start_with_windows_texts.h"

namespace corvane {
namespace {

constexpr const wchar_t* kNoticeCaption = L"Notice by APP";

std::wstring ThisProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A full buffer means the path was cut, as the length returned then equals the size; 260
        // characters are retried as 520, then 1040.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

LogonTasks& SystemLogonTasks() {
    static TaskSchedulerLogonTasks tasks;
    return tasks;
}

LogonTask StartWithWindows::Task() const {
    return LogonTaskOfThisUser(ThisProgramPath(), kTrayArgument);
}

bool StartWithWindows::IsOn() const {
    return tasks_->IsRegistered(Task().name);
}

bool StartWithWindows::Set(bool on, HostServices& notices) {
    const LogonTask task = Task();
    const HRESULT result = on ? tasks_->Register(task) : tasks_->Remove(task.name);
    if (SUCCEEDED(result)) return true;
    wchar_t code[16] = {};
    // Blank, 0x, eight digits and the terminator take 12 of the 16 places; E_ACCESSDENIED gives "
    // 0x80070005".
    std::swprintf(code, 16, L" 0x%08lX", static_cast<unsigned long>(result));
    const StartWithWindowsText text =
        on ? StartWithWindowsText::kNotRegistered : StartWithWindowsText::kNotRemoved;
    const std::wstring notice = std::wstring(StartWithWindowsTextOf(text, LanguageIndex())) + code;
    notices.ShowNotice(notice.c_str(), kNoticeCaption);
    return false;
}

}  // namespace corvane
