#include "win/start_marks.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "win/scoped_win.h"

namespace win {
namespace {

constexpr const wchar_t* kMarksVariable = L"CORVANE_START_MARKS";
// Enough for every step of a start and its paints; a program that runs on stops marking.
constexpr int kMostMarks = 8192;

int64_t Ticks() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

int64_t FileTimeTicks(const FILETIME& time) {
    return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

class MarkFile {
  public:
    static MarkFile& Instance() {
        static MarkFile file;
        return file;
    }

    bool On() const { return static_cast<bool>(file_); }

    void Add(const char* step, int64_t begin, int64_t end) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (marks_ >= kMostMarks) return;
        ++marks_;
        char line[160];
        const int length = std::snprintf(line, sizeof(line), "%s %lld %lld\n", step,
                                         static_cast<long long>(begin), static_cast<long long>(end));
        if (length > 0) pending_.append(line, static_cast<size_t>(std::min<int>(length, sizeof(line) - 1)));
    }

    void Flush() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.empty()) return;
        DWORD done = 0;
        // Marks that do not reach the file are missing from the benchmark's table, nothing more.
        WriteFile(file_.get(), pending_.data(), static_cast<DWORD>(pending_.size()), &done, nullptr);
        pending_.clear();
    }

  private:
    MarkFile() {
        wchar_t path[MAX_PATH] = {};
        const DWORD length = GetEnvironmentVariableW(kMarksVariable, path, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return;
        file_.Reset(CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file_) return;
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        Add("frequency", frequency.QuadPart, frequency.QuadPart);
        // The creation time is on the system clock: it is brought onto the
        // counter's through one reading of both.
        FILETIME created{}, exited{}, kernel{}, user{}, now{};
        if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
            GetSystemTimeAsFileTime(&now);
            const int64_t ticksNow = Ticks();
            const int64_t ago = (FileTimeTicks(now) - FileTimeTicks(created)) * frequency.QuadPart / 10000000;
            Add("created", ticksNow - ago, ticksNow - ago);
        }
    }

    Handle file_;
    std::mutex mutex_;
    std::string pending_;
    int marks_ = 0;
};

}  // namespace

void MarkStart(const char* step) {
    MarkFile& file = MarkFile::Instance();
    if (!file.On()) return;
    const int64_t now = Ticks();
    file.Add(step, now, now);
}

void FlushStartMarks() {
    MarkFile& file = MarkFile::Instance();
    if (file.On()) file.Flush();
}

namespace {

// Made before the other static objects of the program: what comes before it
// is the loading of the process and of the libraries it imports.
struct ProcessLoadedMark {
    ProcessLoadedMark() { MarkStart("process loaded"); }
};
[[maybe_unused]] const ProcessLoadedMark kProcessLoaded __attribute__((init_priority(101)));

}  // namespace

StartSpan::StartSpan(const char* step) : step_(step), begin_(MarkFile::Instance().On() ? Ticks() : 0) {}

StartSpan::~StartSpan() {
    if (begin_ != 0) MarkFile::Instance().Add(step_, begin_, Ticks());
}

}  // namespace win
