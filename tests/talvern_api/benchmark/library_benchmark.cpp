// Benchmark (run by hand, not a test): moving profiles through the library
// to the emulator, against the floor of a full-speed USB keyboard (one
// 64-byte report per 1 ms frame), and the CPU an idle program spends with
// the keyboard present and absent.
//   build/<win>/wine-run.sh build/<win>/tests/talvern_api/talvern_api_benchmark.exe
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "emulator_process.h"
#include "link_name.h"
#include "talvern_library.h"

using talvern::testing::EmulatorProcess;
using talvern::testing::Library;
using talvern::testing::TalvernLibrary;

namespace {

constexpr int kRepetitions = 20;
// One profile as the passes below move it: 968 + 55 + 6144 = 7167 bytes. Four profiles count as 4
// x 7167 = 28668 bytes, although the index read asks for 1024 bytes at a time.
constexpr size_t kProfileBytes = 968 + 55 + 6144;

double NowMs() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Kernel plus user time summed over the process's threads, so on several cores it can grow faster
// than the clock. Callers subtract two readings.
double CpuMs(HANDLE process) {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    // FILETIME counts 100 ns steps in two 32-bit halves, so the high half is scaled by 2^32 and
    // 10000 steps make a millisecond: 25,000,000 steps give 2500 ms.
    auto ms = [](FILETIME t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

// The emulator's report counters: "reports received R, sent S".
unsigned long long ReportsSoFar(const EmulatorProcess& emulator) {
    const std::string text = emulator.Control("status\n").text;
    unsigned long long received = 0, sent = 0;
    const size_t at = text.find("reports received");
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at, "reports received %llu, sent %llu", &received, &sent) != 2)
        return 0;
    return received + sent;
}

struct Pass {
    double ms = 0;
    unsigned long long reports = 0;
};

// The counters are read outside the timed stretch, so the status queries add nothing to the
// milliseconds. The report count is a whole-number division: 50 reports over 20 repetitions come
// out as 2, while the time keeps its fraction.
template <typename Work>
Pass Measure(const EmulatorProcess& emulator, Work work) {
    const unsigned long long before = ReportsSoFar(emulator);
    const double start = NowMs();
    for (int i = 0; i < kRepetitions; ++i) work();
    const double elapsed = NowMs() - start;
    const unsigned long long after = ReportsSoFar(emulator);
    return {elapsed / kRepetitions, (after - before) / kRepetitions};  // control commands are not counted
}

// Sets a pass against two yardsticks, the bus floor and one small exchange, so the exchange has to
// be measured first. With 300 reports in 450 ms and an exchange of 1.5 ms it prints 1.50x of floor
// and 300.00 exchanges' time.
void Print(const char* what, const Pass& pass, size_t payload_bytes, const Pass& exchange) {
    const double floor_ms = static_cast<double>(pass.reports);  // one report per 1 ms frame
    std::printf(
        "%-34s %6llu reports  %5.1f payload bytes/report  %8.2f ms  USB floor %6.0f ms  (%.2fx of floor)"
        "  %.2f exchanges' time\n",
        what, pass.reports, static_cast<double>(payload_bytes) / static_cast<double>(pass.reports), pass.ms,
        floor_ms, pass.ms / floor_ms, pass.ms / exchange.ms);
}

// The baseline for the idle figures: what one second of spinning costs as measured here.
double SpinOneSecondCpuMs() {
    const double before = CpuMs(GetCurrentProcess());
    const double start = NowMs();
    // volatile keeps the compiler from dropping the counting.
    volatile unsigned long long spins = 0;
    while (NowMs() - start < 1000) spins = spins + 1;
    return CpuMs(GetCurrentProcess()) - before;
}

// The loop has no pause of its own: how often it turns depends on how long Read_Special_Device
// waits, which is why the number of reads is printed beside the CPU figures.
void IdleCpu(const char* what, TalvernLibrary& lib, HANDLE emulator_process) {
    const double self_before = CpuMs(GetCurrentProcess());
    const double emulator_before = CpuMs(emulator_process);
    const double start = NowMs();
    int reads = 0;
    while (NowMs() - start < 10000) {
        uint8_t report[64] = {};
        uint32_t value = 0, status = 0;
        lib.Read_Special_Device(report, &value, &status);
        ++reads;
    }
    std::printf("idle 10 s, keyboard %-8s program CPU %7.1f ms, emulator CPU %7.1f ms, %d reads\n", what,
                CpuMs(GetCurrentProcess()) - self_before, CpuMs(emulator_process) - emulator_before, reads);
}

}  // namespace

int main() {
    TalvernLibrary& lib = Library();
    EmulatorProcess emulator(L"--store-ms 0");
    if (!lib.module || !emulator.Start()) {
        std::fprintf(stderr, "library or emulator missing\n");
        return 1;
    }
    SetEnvironmentVariableW(talvern::kPipeNameVariable, emulator.pipe_name().c_str());
    if (!lib.Open_OX_device()) return 1;

    std::vector<uint8_t> record(1024, 0x10), index(1024, 0x20), block(6144, 0x84);
    // Gives the four profiles content before anything is timed. Within a profile the record goes
    // last, as it completes an apply of block and index.
    for (uint8_t p = 0; p < 4; ++p) {
        lib.WriteMacroBlockData(p, block.data(), 6144);
        lib.WriteMacroIndexData(p, index.data(), 55);
        lib.WriteProfileData(p, record.data());
    }
    const Pass exchange = Measure(emulator, [&] {
        uint8_t version[32];
        lib.GetFwVersion(version);
    });
    const Pass read_all = Measure(emulator, [&] {
        for (uint8_t p = 0; p < 4; ++p) {
            lib.GetMacroIndexData(p, index.data(), 1024);
            lib.GetMacroBlockData(p, block.data(), 6144);
            lib.ReadProfileData(p, record.data());
        }
    });
    const Pass write_one = Measure(emulator, [&] {
        lib.WriteMacroBlockData(0, block.data(), 6144);
        lib.WriteMacroIndexData(0, index.data(), 55);
        lib.WriteProfileData(0, record.data());
    });
    std::printf("one request and its reply (GetFwVersion): %.3f ms, %llu reports\n", exchange.ms,
                exchange.reports);
    Print("read all four profiles", read_all, 4 * kProfileBytes, exchange);
    Print("write one profile", write_one, kProfileBytes, exchange);
    std::printf("(the program also pauses (6144 / 512 + 1) x 500 = 6500 ms after writing a full block)\n");

    std::printf("baseline: 1 s of spinning measures %.1f ms CPU\n", SpinOneSecondCpuMs());
    lib.Open_Special_device();
    IdleCpu("present", lib, emulator.process());
    // Both channels are closed and the keyboard is unplugged before the second run, so its reads
    // have no device behind them.
    lib.Close_Special_Device();
    emulator.Control("unplug\n");
    lib.Close_OX_device();
    IdleCpu("absent", lib, emulator.process());
    return 0;
}
