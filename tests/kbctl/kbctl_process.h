// kbctl.exe run as users run it: copied with the device library into a
// program folder of its own (so its automatic profile files land there and
// not in dist), started as a process, its standard output and error kept.
#pragma once

#include <atomic>
#include <string>

namespace corvane::kbctl::test {

struct KbctlRunResult {
    int exitCode = -1;
    std::string out;  // UTF-8, as kbctl writes to files
    std::string err;
};

class KbctlProcess {
  public:
    // programFolder: with a trailing backslash; kbctl.exe and
    // talvern_api.dll are copied there from distFolder.
    KbctlProcess(const std::wstring& distFolder, const std::wstring& programFolder);

    bool Installed() const { return installed_; }
    KbctlRunResult Run(const std::wstring& arguments) const;

  private:
    std::wstring programFolder_;
    bool installed_ = false;
    mutable std::atomic<int> runs_ = 0;  // runs may come from several threads at once
};

}  // namespace corvane::kbctl::test
