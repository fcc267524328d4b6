// Run by hand (tests/app/benchmark/run-startup-bench.sh): the start of the
// built program against the least Win32 program that shows a window of the
// same size and title (minimal_window.exe), started one after the other in
// interleaved pairs, both with the emulated keyboard plugged in. Prints the
// medians and their ratios of
//   - window mapped: from CreateProcess until the window is visible;
//   - window painted: until the screen shows the window's settled picture
//     (the one it still shows when the start is over);
//   - private memory when the start is over, and after every page was shown
//     (resident anonymous memory, and every private page, file-backed ones too);
// and the wake-ups a second of each program's threads while it sits idle:
// window shown, hidden to the tray, keyboard unplugged. Each start also
// writes its time marks (win/start_marks.h): the medians of when each step
// was reached and what it took since the one before, and the time spent in
// recurring steps (pictures read, fonts made, texts drawn) before the
// first paint and in the paints until the settled picture. A program folder
// given last (another build's dist folder) is measured instead of this
// build's program, so two builds are compared against the same floor; a
// second folder (a build before a change) is started in the same rounds,
// each round in another order, and compared with it ("-" for the first
// folder keeps this build's program).
// With CORVANE_BENCH_MARKS=0 in the environment no start writes marks (they
// cost a little), for the ratios alone.
//   startup_benchmark.exe [pairs=20] [settle ms=3000] [idle seconds=20] [program folder] [before folder]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "emulator_process.h"
#include "link_name.h"
#include "tests/support/bench_timing.h"
#include "tests/support/temp_folder.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

using test::Median;
using test::Now;

constexpr const wchar_t* kTitle = L" Orvex Talvern Utility ";
constexpr DWORD kStartTimeoutMs = 20000;
// The tab buttons of the main window, in client coordinates: macros, support, keys.
constexpr POINT kTabs[] = {{331, 85}, {527, 85}, {135, 85}};
// The close button, which hides the window to the tray.
constexpr POINT kCloseButton = {1005, 20};
// Where a started program writes its time marks (win/start_marks.cpp).
constexpr const wchar_t* kMarksVariable = L"CORVANE_START_MARKS";

// One line of a marks file, in seconds from the benchmark's CreateProcess.
struct Mark {
    std::string step;
    double begin = 0;
    double end = 0;
    bool point = true;
};

struct StartFigures {
    double mapped = 0;  // seconds
    double painted = 0;
    double privateAfterStart = 0;  // MB
    double privateAfterPages = 0;
    double allPrivateAfterStart = 0;  // private file-backed pages counted too
    double allPrivateAfterPages = 0;
    std::vector<Mark> marks;
};

struct WindowSearch {
    DWORD processId;
    HWND found;
};

HWND VisibleWindowOf(DWORD processId) {
    WindowSearch search{processId, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<WindowSearch*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            wchar_t title[64] = {};
            GetWindowTextW(hwnd, title, 64);
            if (owner != s->processId || !IsWindowVisible(hwnd) || std::wstring(title) != kTitle) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A hash of what the screen shows in the window's rectangle.
uint64_t ScreenHash(HWND hwnd) {
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0) return 0;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const win::WindowDc screen(nullptr);
    const win::Bitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win::MemoryDc memory = win::CompatibleDc(screen.get());
    const win::SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), rc.left, rc.top, SRCCOPY);
    GdiFlush();
    uint64_t hash = 1469598103934665603ull;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
        hash = (hash ^ pixels[i]) * 1099511628211ull;
    return hash;
}

struct Frame {
    double at;
    uint64_t hash;
};

// Watches the screen until the window's picture has not changed for quietMs;
// the time of the first frame of that settled picture.
double WaitForSettledPicture(HWND hwnd, double since, DWORD quietMs, DWORD limitMs) {
    std::vector<Frame> frames;
    const double limit = Now() + limitMs / 1000.0;
    while (Now() < limit) {
        const Frame frame{Now(), ScreenHash(hwnd)};
        if (frames.empty() || frames.back().hash != frame.hash) frames.push_back(frame);
        if (frame.at - frames.back().at >= quietMs / 1000.0) break;
    }
    return frames.back().at - since;
}

void Click(HWND hwnd, POINT pt) {
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
}

class Child {
  public:
    bool Start(const std::wstring& exe, const std::wstring& folder) {
        std::wstring command = L"\"" + exe + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info = {};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                            &startup, &info))
            return false;
        process_ = win::ProcessOf(info);
        id_ = info.dwProcessId;
        return true;
    }
    ~Child() {
        if (!process_) return;
        TerminateProcess(process_.get(), 0);
        WaitForSingleObject(process_.get(), kStartTimeoutMs);
    }
    HANDLE Process() const { return process_.get(); }
    DWORD Id() const { return id_; }

  private:
    win::Handle process_;
    DWORD id_ = 0;
};

// The whole file; empty when it cannot be read (a host process that ends
// while its /proc files are read fails the read).
std::string ReadWhole(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        text.clear();
    }
    return text;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// Whether a host process runs in this Wine prefix: programs of other prefixes
// (other builds on the machine) may have the same temporary folders, as Wine's
// process ids start again in every prefix.
bool RunsInOwnPrefix(const std::wstring& dir) {
    char prefix[1024] = {};
    if (GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof(prefix)) == 0) return true;
    const std::string environment = ReadWhole(dir + L"\\environ");
    return environment.find(std::string("WINEPREFIX=") + prefix + '\0') != std::string::npos;
}

// The host's process folders (Wine shows the host's file system as Z:) of
// this prefix whose command line names the given file.
std::vector<std::wstring> HostProcessesRunning(const std::wstring& exe) {
    std::vector<std::wstring> found;
    const std::wstring wanted = Lower(exe.substr(exe.find_last_of(L"\\/") + 1));
    const std::wstring folder = Lower(exe.substr(0, exe.find_last_of(L"\\/")));
    const std::wstring leaf = folder.substr(folder.find_last_of(L"\\/") + 1);
    WIN32_FIND_DATAW entry;
    const win::FindHandle find(FindFirstFileW(L"Z:\\proc\\*", &entry));
    if (!find) return found;
    do {
        if (!std::iswdigit(entry.cFileName[0])) continue;
        const std::wstring dir = std::wstring(L"Z:\\proc\\") + entry.cFileName;
        const std::string raw = ReadWhole(dir + L"\\cmdline");
        const std::wstring line = Lower(std::wstring(raw.begin(), raw.end()));
        if (line.find(wanted) != std::wstring::npos && line.find(leaf) != std::wstring::npos &&
            RunsInOwnPrefix(dir))
            found.push_back(dir);
    } while (FindNextFileW(find.get(), &entry));
    return found;
}

// Context switches of every thread of the host processes, by the thread's
// folder (Z:\proc\PID\task\TID): each one is a wake-up.
std::map<std::wstring, long long> WakeUpsByThread(const std::vector<std::wstring>& processes) {
    std::map<std::wstring, long long> threads;
    for (const std::wstring& dir : processes) {
        WIN32_FIND_DATAW entry;
        const win::FindHandle find(FindFirstFileW((dir + L"\\task\\*").c_str(), &entry));
        if (!find) continue;
        do {
            if (!std::iswdigit(entry.cFileName[0])) continue;
            const std::wstring task = dir + L"\\task\\" + entry.cFileName;
            const std::string status = ReadWhole(task + L"\\status");
            long long& total = threads[task];
            for (const char* field : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
                const size_t at = status.find(field);
                if (at != std::string::npos) total += std::atoll(status.c_str() + at + std::strlen(field));
            }
        } while (FindNextFileW(find.get(), &entry));
    }
    return threads;
}

// The host processes of the Wine server that serves this prefix (and every
// Wine program of the run, the benchmark and the emulator among them).
std::vector<std::wstring> WineServerProcesses() {
    std::vector<std::wstring> found;
    char prefix[1024] = {};
    if (GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof(prefix)) == 0) return found;
    const std::string ownPrefix = std::string("WINEPREFIX=") + prefix;
    WIN32_FIND_DATAW entry;
    const win::FindHandle find(FindFirstFileW(L"Z:\\proc\\*", &entry));
    if (!find) return found;
    do {
        if (!std::iswdigit(entry.cFileName[0])) continue;
        const std::wstring dir = std::wstring(L"Z:\\proc\\") + entry.cFileName;
        const std::string comm = ReadWhole(dir + L"\\comm");
        if (comm.rfind("wineserver", 0) != 0) continue;
        // Other prefixes have servers of their own.
        const std::string environment = ReadWhole(dir + L"\\environ");
        if (environment.find(ownPrefix + '\0') != std::string::npos) found.push_back(dir);
    } while (FindNextFileW(find.get(), &entry));
    return found;
}

// Private memory as Wine counts it for a process: its resident anonymous
// memory on the host.
double PrivateMegabytes(const std::vector<std::wstring>& processes) {
    double kilobytes = 0;
    for (const std::wstring& dir : processes) {
        const std::string status = ReadWhole(dir + L"\\status");
        const size_t at = status.find("RssAnon:");
        if (at != std::string::npos) kilobytes += std::atof(status.c_str() + at + 8);
    }
    return kilobytes / 1024.0;
}

// Every private page of the processes, file-backed ones (copied-on-write
// pages of the mapped program images and files) included.
double AllPrivateMegabytes(const std::vector<std::wstring>& processes) {
    double kilobytes = 0;
    for (const std::wstring& dir : processes) {
        const std::string rollup = ReadWhole(dir + L"\\smaps_rollup");
        for (const char* field : {"Private_Clean:", "Private_Dirty:"}) {
            const size_t at = rollup.find(field);
            if (at != std::string::npos) kilobytes += std::atof(rollup.c_str() + at + std::strlen(field));
        }
    }
    return kilobytes / 1024.0;
}

// The marks a start wrote, on the benchmark's clock: "STEP BEGIN END" in
// ticks of the performance counter, spans (BEGIN < END) and points.
std::vector<Mark> ReadMarks(const std::wstring& path, double start) {
    std::vector<Mark> marks;
    const std::string text = ReadWhole(path);
    double frequency = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        const std::string line = text.substr(from, to - from);
        from = to + 1;
        const size_t endAt = line.find_last_of(' ');
        if (endAt == std::string::npos || endAt == 0) continue;
        const size_t beginAt = line.find_last_of(' ', endAt - 1);
        if (beginAt == std::string::npos) continue;
        const long long begin = std::atoll(line.c_str() + beginAt + 1);
        const long long end = std::atoll(line.c_str() + endAt + 1);
        const std::string step = line.substr(0, beginAt);
        if (step == "frequency") {
            frequency = static_cast<double>(begin);
            continue;
        }
        if (frequency <= 0) continue;
        marks.push_back(Mark{step, begin / frequency - start, end / frequency - start, begin == end});
    }
    return marks;
}

// One start: mapped, painted, memory when settled and after showing every
// page; with marks, the time marks the start wrote.
bool MeasureStart(const std::wstring& exe, const std::wstring& folder, DWORD settleMs, bool marked,
                  StartFigures& out) {
    SetCursorPos(0, 0);
    const std::wstring marks = folder + L"start-marks.txt";
    DeleteFileW(marks.c_str());
    if (marked) SetEnvironmentVariableW(kMarksVariable, marks.c_str());
    const double start = Now();
    Child child;
    const bool started = child.Start(exe, folder);
    SetEnvironmentVariableW(kMarksVariable, nullptr);
    if (!started) return false;
    HWND hwnd = nullptr;
    while (hwnd == nullptr && Now() - start < kStartTimeoutMs / 1000.0) hwnd = VisibleWindowOf(child.Id());
    if (hwnd == nullptr) return false;
    out.mapped = Now() - start;
    out.painted = WaitForSettledPicture(hwnd, start, settleMs, settleMs * 3);
    out.marks = ReadMarks(marks, start);
    const std::vector<std::wstring> host = HostProcessesRunning(exe);
    out.privateAfterStart = PrivateMegabytes(host);
    out.allPrivateAfterStart = AllPrivateMegabytes(host);
    for (POINT tab : kTabs) {
        Click(hwnd, tab);
        WaitForSettledPicture(hwnd, start, 500, 5000);
    }
    out.privateAfterPages = PrivateMegabytes(host);
    out.allPrivateAfterPages = AllPrivateMegabytes(host);
    return true;
}

// Wake-ups a second of every thread of the processes over idleSeconds, one
// line per thread that woke and one for all of them.
void PrintIdle(const char* phase, const std::vector<std::wstring>& host, int idleSeconds) {
    const std::vector<std::wstring> server = WineServerProcesses();
    const auto before = WakeUpsByThread(host);
    const auto serverBefore = WakeUpsByThread(server);
    Sleep(static_cast<DWORD>(idleSeconds) * 1000);
    const auto after = WakeUpsByThread(host);
    const auto serverAfter = WakeUpsByThread(server);
    auto sum = [](const std::map<std::wstring, long long>& from,
                  const std::map<std::wstring, long long>& to) {
        long long total = 0;
        for (const auto& [thread, count] : to) {
            const auto old = from.find(thread);
            total += count - (old == from.end() ? 0 : old->second);
        }
        return total;
    };
    std::printf("    %-44s %7.2f /s in %zu threads (Wine server: %.1f /s)\n", phase,
                static_cast<double>(sum(before, after)) / idleSeconds, after.size(),
                static_cast<double>(sum(serverBefore, serverAfter)) / idleSeconds);
    size_t index = 0;
    for (const auto& [thread, count] : after) {
        ++index;
        const auto old = before.find(thread);
        const long long woke = count - (old == before.end() ? 0 : old->second);
        if (woke == 0) continue;
        // Z:\proc\PID\task\TID; the process's first thread has the process's id.
        const std::wstring tid = thread.substr(thread.find_last_of(L'\\') + 1);
        const std::wstring process = thread.substr(0, thread.find(L"\\task\\"));
        const bool first = process.substr(process.find_last_of(L'\\') + 1) == tid;
        std::printf("      thread %zu (%ls%s): %.2f /s\n", index, tid.c_str(), first ? ", the first" : "",
                    static_cast<double>(woke) / idleSeconds);
    }
}

// Wake-ups of the program's threads after its start settled: with the
// keyboard present, the window shown, then hidden to the tray by its close
// button, then with the keyboard unplugged.
void MeasureIdle(const std::wstring& exe, const std::wstring& folder,
                 talvern::testing::EmulatorProcess& emulator, int idleSeconds, DWORD settleMs, bool program) {
    Child child;
    if (!child.Start(exe, folder)) return;
    HWND hwnd = nullptr;
    const double start = Now();
    while (hwnd == nullptr && Now() - start < kStartTimeoutMs / 1000.0) hwnd = VisibleWindowOf(child.Id());
    if (hwnd == nullptr) return;
    WaitForSettledPicture(hwnd, start, settleMs, settleMs * 3);
    const std::vector<std::wstring> host = HostProcessesRunning(exe);
    std::printf("  %ls (%zu host process%s):\n", exe.substr(exe.find_last_of(L"\\/") + 1).c_str(),
                host.size(), host.size() == 1 ? "" : "es");
    RECT window = {};
    GetWindowRect(hwnd, &window);
    SetCursorPos((window.left + window.right) / 2, (window.top + window.bottom) / 2);
    Sleep(settleMs);
    PrintIdle("window shown, mouse resting on it", host, idleSeconds);
    // Off the window: to its right or below it, wherever the screen has room.
    if (window.right + 10 < GetSystemMetrics(SM_CXSCREEN))
        SetCursorPos(window.right + 10, window.top + 10);
    else
        SetCursorPos(window.left + 10, window.bottom + 10);
    Sleep(settleMs);
    PrintIdle("window shown, mouse elsewhere", host, idleSeconds);
    if (!program) return;
    Click(hwnd, kCloseButton);
    Sleep(settleMs);
    if (IsWindowVisible(hwnd)) std::printf("    (the close button did not hide the window)\n");
    PrintIdle("in the tray, keyboard present", host, idleSeconds);
    emulator.Control("unplug\n");
    Sleep(settleMs);
    PrintIdle("in the tray, keyboard unplugged", host, idleSeconds);
    emulator.Control("plug\n");
    Sleep(settleMs);
}

void CopyFolder(const std::wstring& from, const std::wstring& to) {
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW entry;
    const win::FindHandle find(FindFirstFileW((from + L"\\*").c_str(), &entry));
    if (!find) return;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyFolder(from + L"\\" + name, to + L"\\" + name);
        else
            CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE);
    } while (FindNextFileW(find.get(), &entry));
}

// The program with its library and skins in a folder of its own, so its
// files (settings, profiles) start fresh and stay out of the build.
void PrepareProgramFolder(const std::wstring& folder, const std::wstring& dist) {
    for (const wchar_t* file : {L"CorvaneSE.exe", L"talvern_api.dll"})
        CopyFileW((dist + L"\\" + file).c_str(), (folder + file).c_str(), FALSE);
    CopyFileW(MINIMAL_WINDOW_EXE, (folder + L"minimal_window.exe").c_str(), FALSE);
    WIN32_FIND_DATAW entry;
    const win::FindHandle find(FindFirstFileW((dist + L"\\TalvernSkin*").c_str(), &entry));
    if (!find) return;
    do {
        CopyFolder(dist + L"\\" + entry.cFileName, folder + entry.cFileName);
    } while (FindNextFileW(find.get(), &entry));
}

void PrintRow(const char* what, const char* unit, const std::vector<double>& program,
              const std::vector<double>& minimal, double scale) {
    const double p = Median(program) * scale, m = Median(minimal) * scale;
    std::printf("  %-28s %9.1f %-3s %9.1f %-3s %6.2fx\n", what, p, unit, m, unit, p / m);
}

std::vector<double> Column(const std::vector<StartFigures>& runs, double StartFigures::*field) {
    std::vector<double> values;
    for (const StartFigures& run : runs) values.push_back(run.*field);
    return values;
}

void PrintStarts(const char* program, int pairs, const std::vector<StartFigures>& programRuns,
                 const std::vector<StartFigures>& minimalRuns) {
    std::printf("medians of %d interleaved pairs    %-17s minimal window    ratio\n", pairs, program);
    PrintRow("window mapped", "ms", Column(programRuns, &StartFigures::mapped),
             Column(minimalRuns, &StartFigures::mapped), 1000.0);
    PrintRow("window painted", "ms", Column(programRuns, &StartFigures::painted),
             Column(minimalRuns, &StartFigures::painted), 1000.0);
    PrintRow("private memory after start", "MB", Column(programRuns, &StartFigures::privateAfterStart),
             Column(minimalRuns, &StartFigures::privateAfterStart), 1.0);
    PrintRow("after visiting every page", "MB", Column(programRuns, &StartFigures::privateAfterPages),
             Column(minimalRuns, &StartFigures::privateAfterPages), 1.0);
    PrintRow("all private pages after start", "MB", Column(programRuns, &StartFigures::allPrivateAfterStart),
             Column(minimalRuns, &StartFigures::allPrivateAfterStart), 1.0);
    PrintRow("after visiting every page", "MB", Column(programRuns, &StartFigures::allPrivateAfterPages),
             Column(minimalRuns, &StartFigures::allPrivateAfterPages), 1.0);
}

// A step's name with the number of its recurrence within the start ("paint #2").
std::vector<std::string> NumberedSteps(const std::vector<Mark>& points) {
    std::map<std::string, int> seen;
    std::vector<std::string> names;
    for (const Mark& mark : points) {
        const int n = ++seen[mark.step];
        names.push_back(n == 1 ? mark.step : mark.step + " #" + std::to_string(n));
    }
    return names;
}

// The points each start reached before its picture settled, by when they
// were reached (median over the starts that reached them) and what they took
// since the point before in the same start; then the recurring spans, summed
// per start, before the first paint and in the paints until the picture settled.
void PrintMarks(const char* program, const std::vector<StartFigures>& runs) {
    std::map<std::string, std::vector<double>> at, since;
    std::map<std::string, std::vector<double>> spanBefore, spanPaints, countBefore, countPaints;
    std::set<std::string> spanNames;
    for (const StartFigures& run : runs) {
        std::vector<Mark> points;
        for (const Mark& mark : run.marks)
            if (mark.point && (mark.begin <= run.painted || mark.step == "tray icon added"))
                points.push_back(mark);
        const std::vector<std::string> names = NumberedSteps(points);
        double firstPaint = run.painted;
        for (size_t i = 0; i < points.size(); ++i) {
            at[names[i]].push_back(points[i].begin);
            since[names[i]].push_back(i == 0 ? points[i].begin : points[i].begin - points[i - 1].begin);
            if (points[i].step == "paint begun" && firstPaint == run.painted) firstPaint = points[i].begin;
        }
        std::map<std::string, double> before, paints;
        std::map<std::string, int> nBefore, nPaints;
        for (const Mark& mark : run.marks) {
            if (mark.point || mark.begin > run.painted) continue;
            spanNames.insert(mark.step);
            const bool early = mark.begin < firstPaint;
            (early ? before : paints)[mark.step] += mark.end - mark.begin;
            ++(early ? nBefore : nPaints)[mark.step];
        }
        for (const std::string& name : spanNames) {
            spanBefore[name].push_back(before[name]);
            spanPaints[name].push_back(paints[name]);
            countBefore[name].push_back(nBefore[name]);
            countPaints[name].push_back(nPaints[name]);
        }
    }
    if (at.empty()) return;
    std::vector<std::pair<double, std::string>> order;
    for (const auto& [name, times] : at) order.emplace_back(Median(times), name);
    std::sort(order.begin(), order.end());
    std::printf("steps of %s until its picture settled (ms from CreateProcess, medians; n starts)\n",
                program);
    for (const auto& [when, name] : order)
        std::printf("  %-36s %8.1f  %+8.1f   n=%zu\n", name.c_str(), when * 1000.0,
                    Median(since[name]) * 1000.0, at[name].size());
    if (spanNames.empty()) return;
    std::printf("  recurring steps            before the first paint        in the paints until settled\n");
    for (const std::string& name : spanNames) {
        // A step that began in later starts only has fewer values: the missing ones are 0.
        auto padded = [&](std::vector<double> values) {
            values.resize(runs.size(), 0.0);
            return values;
        };
        std::printf("  %-30s %7.0f x %7.2f ms          %7.0f x %7.2f ms\n", name.c_str(),
                    Median(padded(countBefore[name])), Median(padded(spanBefore[name])) * 1000.0,
                    Median(padded(countPaints[name])), Median(padded(spanPaints[name])) * 1000.0);
    }
}

int Run(int pairs, DWORD settleMs, int idleSeconds, const std::wstring& dist, const std::wstring& before) {
    talvern::testing::EmulatorProcess emulator(L"--store-ms 20");
    if (!emulator.Start()) return 1;
    SetEnvironmentVariableW(talvern::kPipeNameVariable, emulator.pipe_name().c_str());
    test::TempFolder folder, beforeFolder;
    PrepareProgramFolder(folder.Path(), dist);
    if (!before.empty()) PrepareProgramFolder(beforeFolder.Path(), before);
    const std::wstring program = folder.Path() + L"CorvaneSE.exe";
    const std::wstring minimal = folder.Path() + L"minimal_window.exe";

    struct Contender {
        const wchar_t* name;
        std::wstring exe, folder;
        bool before;
        std::vector<StartFigures> runs;
    };
    std::vector<Contender> contenders = {{L"the program", program, folder.Path(), false, {}},
                                         {L"the minimal program", minimal, folder.Path(), false, {}}};
    if (!before.empty())
        contenders.push_back(
            {L"the program before", beforeFolder.Path() + L"CorvaneSE.exe", beforeFolder.Path(), true, {}});
    wchar_t marksWish[8] = {};
    const bool marked =
        GetEnvironmentVariableW(L"CORVANE_BENCH_MARKS", marksWish, 8) == 0 || std::wstring(marksWish) != L"0";
    for (int pair = 0; pair < pairs; ++pair) {
        // Each round starts with another program than the one before.
        for (size_t turn = 0; turn < contenders.size(); ++turn) {
            Contender& contender = contenders[(turn + static_cast<size_t>(pair)) % contenders.size()];
            StartFigures figures;
            // The build before starts without marks: a build of its own with them pays what they cost.
            if (!MeasureStart(contender.exe, contender.folder, settleMs, marked && !contender.before,
                              figures)) {
                std::printf("start %d of %ls failed\n", pair, contender.name);
                return 1;
            }
            contender.runs.push_back(std::move(figures));
        }
    }

    if (pairs > 0) {
        PrintStarts("CorvaneSE.exe", pairs, contenders[0].runs, contenders[1].runs);
        if (!before.empty()) {
            PrintStarts("build before", pairs, contenders[2].runs, contenders[1].runs);
            PrintRow("painted, this build / before", "ms", Column(contenders[0].runs, &StartFigures::painted),
                     Column(contenders[2].runs, &StartFigures::painted), 1000.0);
        }
        PrintMarks("CorvaneSE.exe", contenders[0].runs);
        PrintMarks("the minimal window", contenders[1].runs);
    }
    std::printf("wake-ups of all threads while idle for %d s:\n", idleSeconds);
    MeasureIdle(program, folder.Path(), emulator, idleSeconds, settleMs, true);
    MeasureIdle(minimal, folder.Path(), emulator, idleSeconds, settleMs, false);
    return 0;
}

}  // namespace
}  // namespace corvane

int wmain(int argc, wchar_t** argv) {
    const int pairs = argc > 1 ? _wtoi(argv[1]) : 20;
    const DWORD settle = argc > 2 ? static_cast<DWORD>(_wtoi(argv[2])) : 3000;
    const int idle = argc > 3 ? _wtoi(argv[3]) : 20;
    const std::wstring program =
        argc > 4 && std::wstring(argv[4]) != L"-" ? argv[4] : talvern::testing::DistFolder();
    return corvane::Run(pairs, settle, idle, program, argc > 5 ? argv[5] : L"");
}
