// Starting with Windows: the signed-in user's logon task, which starts the
// program in the notification area with the highest rights. The tray menu
// shows it as a check item; the installer sets it through the program's
// command line.
#pragma once

#include <string>

#include "platform/logon_task.h"

namespace corvane {

class HostServices;

// The argument of a start at logon: the program starts in the notification
// area without showing its window.
inline constexpr const wchar_t* kTrayArgument = L"/tray";

// The system's Task Scheduler.
LogonTasks& SystemLogonTasks();

class StartWithWindows {
  public:
    explicit StartWithWindows(LogonTasks& tasks = SystemLogonTasks()) : tasks_(&tasks) {}

    void SetTasks(LogonTasks& tasks) { tasks_ = &tasks; }

    // The user's task for this program, started with the tray argument.
    LogonTask Task() const;
    bool IsOn() const;
    // Registers or removes the task; when the scheduler refuses, the notice
    // says so with its answer, and the result is false.
    bool Set(bool on, HostServices& notices);

  private:
    LogonTasks* tasks_;
};

}  // namespace corvane
