// Invariant checks of the fuzz targets: a broken invariant aborts the run so
// that libFuzzer keeps the input.
#pragma once

#include <cstdlib>

#define FUZZ_CHECK(condition)           \
    do {                                \
        if (!(condition)) std::abort(); \
    } while (0)
