#include "platform/logon_task.h"

#include <taskschd.h>

#include <array>

#include "platform/com_call.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

using com::Bstr;
using com::ComForThisCall;
using com::ComRef;
using com::Variant;

constexpr const wchar_t* kTaskNamePrefix = L"Corvane SE";

std::wstring EscapedForXml(const std::wstring& text) {
    std::wstring escaped;
    for (const wchar_t c : text) {
        switch (c) {
            case L'&':
                escaped += L"&amp;";
                break;
            case L'<':
                escaped += L"&lt;";
                break;
            case L'>':
                escaped += L"&gt;";
                break;
            case L'"':
                escaped += L"&quot;";
                break;
            case L'\'':
                escaped += L"&apos;";
                break;
            default:
                escaped += c;
                break;
        }
    }
    return escaped;
}

// DOMAIN\user of this process's token; empty when it cannot be told.
std::wstring ThisUserId(std::wstring& userName) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    const win::Handle owned(token);
    std::array<BYTE, sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE> buffer = {};
    DWORD size = 0;
    if (!GetTokenInformation(owned.get(), TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()), &size))
        return {};
    PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    std::array<wchar_t, 256> name = {};
    std::array<wchar_t, 256> domain = {};
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD domainLength = static_cast<DWORD>(domain.size());
    SID_NAME_USE use = SidTypeUnknown;
    if (!LookupAccountSidW(nullptr, sid, name.data(), &nameLength, domain.data(), &domainLength, &use))
        return {};
    userName = name.data();
    return std::wstring(domain.data()) + L"\\" + name.data();
}

// The scheduler's root folder on this machine.
HRESULT RootFolder(ComRef<ITaskService>& service, ComRef<ITaskFolder>& folder) {
    HRESULT result = CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskService,
                                      service.ReceiveVoid());
    if (FAILED(result)) return result;
    Variant none;
    result = service->Connect(none.get(), none.get(), none.get(), none.get());
    if (FAILED(result)) return result;
    const Bstr root(L"\\");
    return service->GetFolder(root.get(), folder.Receive());
}

}  // namespace

LogonTask LogonTaskOfThisUser(const std::wstring& program, const std::wstring& trayArgument) {
    LogonTask task;
    std::wstring userName;
    task.userId = ThisUserId(userName);
    task.name = std::wstring(kTaskNamePrefix) + L" (" + userName + L")";
    task.program = program;
    task.arguments = trayArgument;
    return task;
}

std::wstring LogonTaskDefinition(const LogonTask& task) {
    const std::wstring user = EscapedForXml(task.userId);
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
           L"<Task version=\"1.2\" xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">\n"
           L"  <RegistrationInfo>\n"
           L"    <Description>Starts Corvane SE in the notification area when " +
           user +
           L" signs in.</Description>\n"
           L"  </RegistrationInfo>\n"
           L"  <Triggers>\n"
           L"    <LogonTrigger>\n"
           L"      <Enabled>true</Enabled>\n"
           L"      <UserId>" +
           user +
           L"</UserId>\n"
           L"    </LogonTrigger>\n"
           L"  </Triggers>\n"
           L"  <Principals>\n"
           L"    <Principal id=\"Author\">\n"
           L"      <UserId>" +
           user +
           L"</UserId>\n"
           L"      <LogonType>InteractiveToken</LogonType>\n"
           L"      <RunLevel>HighestAvailable</RunLevel>\n"
           L"    </Principal>\n"
           L"  </Principals>\n"
           L"  <Settings>\n"
           L"    <MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>\n"
           L"    <DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>\n"
           L"    <StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>\n"
           L"    <ExecutionTimeLimit>PT0S</ExecutionTimeLimit>\n"
           L"    <Enabled>true</Enabled>\n"
           L"  </Settings>\n"
           L"  <Actions Context=\"Author\">\n"
           L"    <Exec>\n"
           L"      <Command>" +
           EscapedForXml(task.program) +
           L"</Command>\n"
           L"      <Arguments>" +
           EscapedForXml(task.arguments) +
           L"</Arguments>\n"
           L"    </Exec>\n"
           L"  </Actions>\n"
           L"</Task>\n";
}

HRESULT TaskSchedulerLogonTasks::Register(const LogonTask& task) {
    if (task.userId.empty()) return E_INVALIDARG;
    const ComForThisCall com;
    ComRef<ITaskService> service;
    ComRef<ITaskFolder> folder;
    HRESULT result = RootFolder(service, folder);
    if (FAILED(result)) return result;
    const Bstr name(task.name);
    const Bstr definition(LogonTaskDefinition(task));
    Variant noUser;
    Variant noPassword;
    Variant noAccess;
    ComRef<IRegisteredTask> registered;
    return folder->RegisterTask(name.get(), definition.get(), TASK_CREATE_OR_UPDATE, noUser.get(),
                                noPassword.get(), TASK_LOGON_INTERACTIVE_TOKEN, noAccess.get(),
                                registered.Receive());
}

HRESULT TaskSchedulerLogonTasks::Remove(const std::wstring& name) {
    if (!IsRegistered(name)) return S_OK;
    const ComForThisCall com;
    ComRef<ITaskService> service;
    ComRef<ITaskFolder> folder;
    const HRESULT result = RootFolder(service, folder);
    if (FAILED(result)) return result;
    const Bstr taskName(name);
    return folder->DeleteTask(taskName.get(), 0);
}

bool TaskSchedulerLogonTasks::IsRegistered(const std::wstring& name) {
    const ComForThisCall com;
    ComRef<ITaskService> service;
    ComRef<ITaskFolder> folder;
    if (FAILED(RootFolder(service, folder))) return false;
    const Bstr taskName(name);
    ComRef<IRegisteredTask> task;
    return SUCCEEDED(folder->GetTask(taskName.get(), task.Receive())) && task;
}

}  // namespace corvane
