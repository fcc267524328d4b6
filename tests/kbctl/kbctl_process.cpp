/*
 * Runs the copied kbctl.exe as a child process and collects what it printed. Run gives the child
 * two new files as standard output and error, waits for it to end, and only then reads them back,
 * so a result holds the complete output.
 */
#include "kbctl_process.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "win/scoped_win.h"

namespace corvane::kbctl::test {
namespace {

constexpr DWORD kRunTimeoutMs = 60000;

win::File InheritableFile(const std::wstring& path) {
    // The TRUE makes the handle inheritable; without it the child could not write to the file.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return win::File(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Starts the command with its standard output and error going to the two
// files; the child's process handle, or none.
win::Handle Start(std::wstring command, const std::wstring& folder, const std::wstring& outPath,
                  const std::wstring& errPath) {
    // These handles close when the function returns; the child keeps writing through the ones it
    // inherited.
    const win::File out = InheritableFile(outPath);
    const win::File err = InheritableFile(errPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION info{};
    // The command is taken by value because CreateProcessW may write into its buffer. The null
    // environment passes on the parent's, including variables set by a test.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        folder.c_str(), &startup, &info))
        return win::Handle();
    return win::ProcessOf(info);
}

std::string ContentOf(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

KbctlProcess::KbctlProcess(const std::wstring& distFolder, const std::wstring& programFolder)
    : programFolder_(programFolder) {
    // The library is put beside the program, where the loader looks first. FALSE lets a copy
    // replace an existing file.
    installed_ =
        CopyFileW((distFolder + L"\\kbctl.exe").c_str(), (programFolder + L"kbctl.exe").c_str(), FALSE) &&
        CopyFileW((distFolder + L"\\talvern_api.dll").c_str(), (programFolder + L"talvern_api.dll").c_str(),
                  FALSE);
}

KbctlRunResult KbctlProcess::Run(const std::wstring& arguments) const {
    // Files of their own per run: the console host Wine starts beside a
    // console program may hold the handles it inherited a little longer.
    const std::wstring run = std::to_wstring(++runs_);
    const std::wstring outPath = programFolder_ + L"stdout" + run + L".txt";
    const std::wstring errPath = programFolder_ + L"stderr" + run + L".txt";
    KbctlRunResult result;
    {
        const win::Handle process =
            Start(L"\"" + programFolder_ + L"kbctl.exe\" " + arguments, programFolder_, outPath, errPath);
        // A child that did not start leaves the exit code at -1 and both texts empty.
        if (!process) return result;
        // Stops a hanging child after 60 seconds, so that it cannot block the whole test run.
        if (WaitForSingleObject(process.get(), kRunTimeoutMs) != WAIT_OBJECT_0)
            TerminateProcess(process.get(), 99);
        DWORD code = 0;
        GetExitCodeProcess(process.get(), &code);
        result.exitCode = static_cast<int>(code);
    }
    result.out = ContentOf(outPath);
    result.err = ContentOf(errPath);
    return result;
}

}  // namespace corvane::kbctl::test
