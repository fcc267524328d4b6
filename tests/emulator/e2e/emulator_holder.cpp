// Starts a private emulator as the tests do, writes its pipe name on standard
// output and waits: the end-to-end tests end this program from outside, as a
// crash or a test runner's timeout ends a test, and look whether its emulator
// went with it. Left alone it stops its emulator and ends after a minute.
#include <windows.h>

#include <cstdio>

#include "emulator_process.h"

int wmain() {
    talvern::testing::EmulatorProcess emulator;
    if (!emulator.Start()) return 1;
    std::printf("%ls\n", emulator.pipe_name().c_str());
    std::fflush(stdout);
    Sleep(60000);
    return 0;
}
