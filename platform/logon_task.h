// Starting the program when the user signs in, as a task of the Task
// Scheduler: Windows starts no program that asks for administrator rights
// from the Run key at logon, but it runs a logon task "with the highest
// privileges" without asking.
//
// The task belongs to one user: it starts at that user's logon, in that
// user's session, with that user's full rights, the program started in the
// notification area.
#pragma once

#include <windows.h>

#include <string>

namespace corvane {

struct LogonTask {
    std::wstring name;       // the task's name in the scheduler's root folder
    std::wstring userId;     // DOMAIN\user
    std::wstring program;    // full path
    std::wstring arguments;  // what the program is started with
};

// The task of the signed-in user for the program: named "Corvane SE (user)",
// starting it with the tray argument. An empty user id when the user could
// not be told.
LogonTask LogonTaskOfThisUser(const std::wstring& program, const std::wstring& trayArgument);

// The task's definition in the scheduler's XML: a logon trigger and a
// principal for the user (interactive token, highest run level), the
// program with its arguments, no time limit, not stopped on batteries, a
// second start ignored while one runs. Text is escaped for XML.
std::wstring LogonTaskDefinition(const LogonTask& task);

// The seam between the program and the Task Scheduler, so that tests see
// the definitions the program registers.
class LogonTasks {
  public:
    virtual ~LogonTasks() = default;
    // Creates the task or replaces one of the same name.
    [[nodiscard]] virtual HRESULT Register(const LogonTask& task) = 0;
    // S_OK also when there was none.
    [[nodiscard]] virtual HRESULT Remove(const std::wstring& name) = 0;
    [[nodiscard]] virtual bool IsRegistered(const std::wstring& name) = 0;
};

// The Task Scheduler 2.0 of this machine (ITaskService).
class TaskSchedulerLogonTasks final : public LogonTasks {
  public:
    [[nodiscard]] HRESULT Register(const LogonTask& task) override;
    [[nodiscard]] HRESULT Remove(const std::wstring& name) override;
    [[nodiscard]] bool IsRegistered(const std::wstring& name) override;
};

}  // namespace corvane
