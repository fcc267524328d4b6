// Holds a connection to the desktop window for as long as it runs, so that
// Wine's desktop process stays up between test programs.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    GetDesktopWindow();
    for (;;) Sleep(INFINITE);
}
