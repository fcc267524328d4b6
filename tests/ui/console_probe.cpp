// Started by the command line runner's test: waits a little, then writes
// what its process was started with into the file named by its argument:
// the console title, whether the start-up information asks for a shown
// window and how, and whether the process has a console window.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    // The runner must still be waiting when this file appears.
    Sleep(300);
    wchar_t title[64] = {};
    GetConsoleTitleW(title, 64);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    FILE* out = _wfopen(argv[1], L"w");
    if (out == nullptr) return 1;
    fprintf(out, "%ls\n%d\n%d\n", title, (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? 1 : 0,
            static_cast<int>(startup.wShowWindow));
    fclose(out);
    return 0;
}
