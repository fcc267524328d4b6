// A stand-in for talvern_api.dll: every entry point appends its name and
// arguments to the file named by CORVANE_FAKE_DLL_LOG, so tests can see
// what the program called. Built complete, and with FAKE_OMIT_ENTRIES
// without Open_OX_device and GetFwVersion.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

// Gives the program a device library with fixed answers: functions that return a result report 1,
// and output buffers get zeros or small constants. Log is the one path back to the test, appending
// lines in call order. Nothing is remembered between calls, so no open has to come before a read,
// and written profile data does not come back from a later read.
#define FAKE_EXPORT extern "C" __declspec(dllexport)

namespace {

// Opens and closes the file for each line, so a test can read it while the program still runs.
// With the variable unset, or a file that cannot be opened, the line is dropped and the caller is
// not told.
void Log(const char* line) {
    char path[MAX_PATH] = {};
    if (GetEnvironmentVariableA("CORVANE_FAKE_DLL_LOG", path, MAX_PATH) == 0) return;
    if (FILE* file = std::fopen(path, "ab")) {
        std::fprintf(file, "%s\n", line);
        std::fclose(file);
    }
}

}  // namespace

#ifndef FAKE_OMIT_ENTRIES
FAKE_EXPORT int __cdecl Open_OX_device(void) {
    Log("Open_OX_device");
    return 1;
}
FAKE_EXPORT uint8_t __cdecl GetFwVersion(uint8_t* version) {
    Log("GetFwVersion");
    version[0] = 1;
    version[1] = 0x05;
    return 1;
}
#endif

FAKE_EXPORT void __cdecl Close_OX_device(void) {
    Log("Close_OX_device");
}
FAKE_EXPORT int __cdecl Open_Special_device(void) {
    Log("Open_Special_device");
    return 1;
}
FAKE_EXPORT void __cdecl Close_Special_Device(void) {
    Log("Close_Special_Device");
}
FAKE_EXPORT int __cdecl Read_Special_Device(uint8_t*, uint32_t* value, uint32_t* status) {
    Log("Read_Special_Device");
    // Holds a caller that polls in a loop to about twenty reads, and twenty log lines, a second.
    Sleep(50);
    *value = 0;
    *status = 258;
    return 1;
}
// The block must hold at least one byte, the only one logged: a block starting with 0x0A and a
// length of 8 gives "SetCurrGuiState 0A 8".
FAKE_EXPORT void __cdecl SetCurrGuiState(const uint8_t* block, uint32_t length) {
    char line[64];
    std::snprintf(line, sizeof(line), "SetCurrGuiState %02X %u", block[0], length);
    Log(line);
}
FAKE_EXPORT uint8_t __cdecl WriteProfileData(uint8_t profile, const uint8_t*) {
    char line[64];
    std::snprintf(line, sizeof(line), "WriteProfileData %u", profile);
    Log(line);
    return 1;
}
FAKE_EXPORT uint8_t __cdecl ReadProfileData(uint8_t, uint8_t* buffer) {
    Log("ReadProfileData");
    std::memset(buffer, 0, 968);
    return 1;
}
FAKE_EXPORT uint8_t __cdecl GetMacroIndexData(uint8_t, uint8_t* buffer, uint32_t) {
    Log("GetMacroIndexData");
    // Clears 55 bytes whatever length is passed, while GetMacroBlockData goes by its length
    // argument.
    std::memset(buffer, 0, 55);
    return 1;
}
FAKE_EXPORT uint8_t __cdecl GetMacroBlockData(uint8_t, uint8_t* buffer, uint32_t length) {
    Log("GetMacroBlockData");
    std::memset(buffer, 0, length);
    return 1;
}
FAKE_EXPORT uint8_t __cdecl GetCurrProfileNumber(uint8_t* profile) {
    *profile = 0;
    return 1;
}
FAKE_EXPORT void __cdecl SetCurrProfileNumber(uint8_t profile) {
    char line[64];
    std::snprintf(line, sizeof(line), "SetCurrProfileNumber %u", profile);
    Log(line);
}
FAKE_EXPORT void __cdecl WriteMacroIndexData(uint8_t, const uint8_t*, uint32_t) {
    Log("WriteMacroIndexData");
}
FAKE_EXPORT void __cdecl WriteMacroBlockData(uint8_t, const uint8_t*, uint32_t) {
    Log("WriteMacroBlockData");
}
