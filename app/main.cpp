// Entry point: hands the process to the application object.
#include <windows.h>

#include "app/app_framework.h"
#include "win/start_marks.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    win::MarkStart("entry");
    // DLLs never load from the current folder.
    SetDllDirectoryW(L"");
    return corvane::CApplicationBase::Current()->Run(instance);
}
