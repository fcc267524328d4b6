#include "platform/desktop_user.h"

#include <exdisp.h>
#include <shldisp.h>
#include <shlobj.h>
#include <shellapi.h>

#include "platform/com_call.h"
#include "win/scoped_win.h"

// The scripting object's method, not the wide-character function's macro.
#undef ShellExecute

namespace corvane {
namespace {

using com::Bstr;
using com::ComForThisCall;
using com::ComRef;
using com::Variant;

// The desktop's window as the shell's window list knows it.
struct DesktopShell {
    ComRef<IShellWindows> windows;
    ComRef<IDispatch> desktop;
    HWND window = nullptr;
};

bool FindDesktopShell(DesktopShell& shell) {
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                shell.windows.ReceiveVoid())))
        return false;
    Variant desktopFolder(CSIDL_DESKTOP);
    Variant noRoot;
    long window = 0;
    const HRESULT found = shell.windows->FindWindowSW(&desktopFolder.get(), &noRoot.get(), SWC_DESKTOP,
                                                      &window, SWFO_NEEDDISPATCH, shell.desktop.Receive());
    if (found != S_OK || !shell.desktop) return false;
    shell.window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(window));
    return true;
}

// The desktop shell's own scripting object, through its active view:
// what it is asked to run, it runs in its own process.
bool DesktopShellDispatch(IDispatch& desktop, ComRef<IShellDispatch2>& dispatch) {
    ComRef<IServiceProvider> services;
    ComRef<IShellBrowser> browser;
    ComRef<IShellView> view;
    ComRef<IDispatch> background;
    ComRef<IShellFolderViewDual> folderView;
    ComRef<IDispatch> application;
    return SUCCEEDED(desktop.QueryInterface(IID_IServiceProvider, services.ReceiveVoid())) &&
           SUCCEEDED(
               services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.ReceiveVoid())) &&
           SUCCEEDED(browser->QueryActiveShellView(view.Receive())) && view &&
           SUCCEEDED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.ReceiveVoid())) &&
           SUCCEEDED(background->QueryInterface(IID_IShellFolderViewDual, folderView.ReceiveVoid())) &&
           SUCCEEDED(folderView->get_Application(application.Receive())) && application &&
           SUCCEEDED(application->QueryInterface(IID_IShellDispatch2, dispatch.ReceiveVoid()));
}

StartResult OpenThroughDesktopShell(const std::wstring& file, const std::wstring& parameters, int show) {
    const ComForThisCall com;
    DesktopShell shell;
    ComRef<IShellDispatch2> dispatch;
    if (!FindDesktopShell(shell) || !DesktopShellDispatch(*shell.desktop.get(), dispatch))
        return StartResult::kNoUnelevatedWay;
    const Bstr fileText(file);
    if (fileText.get() == nullptr) return StartResult::kNotStarted;
    Variant arguments(parameters);
    Variant noFolder;
    Variant operation(std::wstring(L"open"));
    Variant shown(show);
    const HRESULT result =
        dispatch->ShellExecute(fileText.get(), arguments.get(), noFolder.get(), operation.get(), shown.get());
    return SUCCEEDED(result) ? StartResult::kStarted : StartResult::kNotStarted;
}

// A primary token of the desktop shell's process: the signed-in user
// without administrator rights.
win::Handle DesktopShellToken() {
    const ComForThisCall com;
    DesktopShell shell;
    if (!FindDesktopShell(shell) || shell.window == nullptr) return {};
    DWORD processId = 0;
    GetWindowThreadProcessId(shell.window, &processId);
    if (processId == 0) return {};
    const win::Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    HANDLE token = nullptr;
    if (!process || !OpenProcessToken(process.get(), TOKEN_DUPLICATE, &token)) return {};
    const win::Handle shellToken(token);
    HANDLE primary = nullptr;
    constexpr DWORD kAccess =
        TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY | TOKEN_ADJUST_DEFAULT | TOKEN_ADJUST_SESSIONID;
    if (!DuplicateTokenEx(shellToken.get(), kAccess, nullptr, SecurityImpersonation, TokenPrimary, &primary))
        return {};
    return win::Handle(primary);
}

}  // namespace

bool ThisProgramIsElevated() {
    HANDLE token = nullptr;
    // Without an answer the process counts as elevated: the careful way.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return true;
    const win::Handle owned(token);
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    if (!GetTokenInformation(owned.get(), TokenElevation, &elevation, sizeof(elevation), &size)) return true;
    return elevation.TokenIsElevated != 0;
}

StartResult OpenAsDesktopUser(bool elevated, HWND owner, const std::wstring& file,
                              const std::wstring& parameters, int show) {
    if (elevated) return OpenThroughDesktopShell(file, parameters, show);
    const HINSTANCE result = ShellExecuteW(owner, L"open", file.c_str(),
                                           parameters.empty() ? nullptr : parameters.c_str(), nullptr, show);
    // ShellExecute tells success by a value above 32.
    return reinterpret_cast<INT_PTR>(result) > 32 ? StartResult::kStarted : StartResult::kNotStarted;
}

StartResult CreateProcessAsDesktopUser(bool elevated, std::wstring& commandLine, DWORD creationFlags,
                                       STARTUPINFOW& startup, PROCESS_INFORMATION& info) {
    if (commandLine.empty()) return StartResult::kNotStarted;
    if (!elevated) {
        return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, creationFlags, nullptr,
                              nullptr, &startup, &info)
                   ? StartResult::kStarted
                   : StartResult::kNotStarted;
    }
    const win::Handle token = DesktopShellToken();
    if (!token) return StartResult::kNoUnelevatedWay;
    return CreateProcessWithTokenW(token.get(), 0, nullptr, commandLine.data(), creationFlags, nullptr,
                                   nullptr, &startup, &info)
               ? StartResult::kStarted
               : StartResult::kNotStarted;
}

}  // namespace corvane
