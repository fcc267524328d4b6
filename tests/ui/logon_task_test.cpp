#include "platform/logon_task.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/task_scheduler_service.h"

namespace corvane {
namespace {

bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

TEST(LogonTask, TheDefinitionStartsTheProgramInTheTrayAtTheUsersLogonWithHighestRights) {
    const LogonTask task{L"Corvane SE (ann)", L"DESK\\ann", L"C:\\Program Files\\Corvane SE\\CorvaneSE.exe",
                         L"/tray"};
    const std::wstring xml = LogonTaskDefinition(task);
    for (const wchar_t* part : {
             L"<LogonTrigger>\n      <Enabled>true</Enabled>\n      <UserId>DESK\\ann</UserId>\n    "
             L"</LogonTrigger>",
             L"<Principal id=\"Author\">\n      <UserId>DESK\\ann</UserId>\n"
             L"      <LogonType>InteractiveToken</LogonType>\n      <RunLevel>HighestAvailable</RunLevel>",
             L"<Actions Context=\"Author\">\n    <Exec>\n"
             L"      <Command>C:\\Program Files\\Corvane SE\\CorvaneSE.exe</Command>\n"
             L"      <Arguments>/tray</Arguments>",
             L"<ExecutionTimeLimit>PT0S</ExecutionTimeLimit>",
             L"<DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>",
             L"<StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>",
         }) {
        EXPECT_TRUE(Contains(xml, part)) << std::string(part, part + wcslen(part)).c_str();
    }
    EXPECT_EQ(xml.find(L"<Triggers>"), xml.rfind(L"<Triggers>")) << "one trigger";
}

TEST(LogonTask, TextThatWouldEndAnElementIsEscaped) {
    const LogonTask task{L"n", L"R&D\\o'neil", L"C:\\<Tools> & \"Games\"\\CorvaneSE.exe", L"/tray"};
    const std::wstring xml = LogonTaskDefinition(task);
    EXPECT_TRUE(
        Contains(xml, L"<Command>C:\\&lt;Tools&gt; &amp; &quot;Games&quot;\\CorvaneSE.exe</Command>"));
    EXPECT_TRUE(Contains(xml, L"<UserId>R&amp;D\\o&apos;neil</UserId>"));
}

TEST(LogonTask, TheSignedInUsersTaskNamesThemAndTheProgram) {
    const LogonTask task = LogonTaskOfThisUser(L"C:\\x\\CorvaneSE.exe", L"/tray");
    ASSERT_FALSE(task.userId.empty());
    const std::wstring user = task.userId.substr(task.userId.find(L'\\') + 1);
    EXPECT_EQ(task.name, L"Corvane SE (" + user + L")");
    EXPECT_EQ(task.program, L"C:\\x\\CorvaneSE.exe");
    EXPECT_EQ(task.arguments, L"/tray");
}

// Wine keeps a registered task's name (its file under system32\tasks) but
// neither its trigger, its principal nor its action: what is checked here
// is that the task comes and goes by its name.
TEST(LogonTask, TheSchedulerRegistersAndRemovesTheTaskByItsName) {
    ASSERT_TRUE(test::StartTaskSchedulerService());
    TaskSchedulerLogonTasks scheduler;
    LogonTask task = LogonTaskOfThisUser(L"C:\\x\\CorvaneSE.exe", L"/tray");
    task.name += L" test";
    wchar_t system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    const std::wstring file = std::wstring(system) + L"\\Tasks\\" + task.name;

    ASSERT_EQ(scheduler.Remove(task.name), S_OK) << "none to remove is no failure";
    EXPECT_FALSE(scheduler.IsRegistered(task.name));
    ASSERT_EQ(scheduler.Register(task), S_OK);
    EXPECT_TRUE(scheduler.IsRegistered(task.name));
    EXPECT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(scheduler.Register(task), S_OK) << "registered again, replaced";
    ASSERT_EQ(scheduler.Remove(task.name), S_OK);
    EXPECT_FALSE(scheduler.IsRegistered(task.name));
    EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);

    task.userId.clear();
    EXPECT_EQ(scheduler.Register(task), E_INVALIDARG) << "no task without its user";
}

}  // namespace
}  // namespace corvane
