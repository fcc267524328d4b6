// Timing for the benchmark programs: the performance counter in seconds, and
// the median of interleaved batches (a machine that gets busier or quieter
// during the run changes every measure alike).
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace corvane::test {

inline double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t{};
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / frequency;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace corvane::test
