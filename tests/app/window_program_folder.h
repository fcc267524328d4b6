// The program folder a main window of a test runs in: a fresh folder with
// the window mask of the built skins and an empty profile folder, made the
// program's folder, in English.
#pragma once

#include <windows.h>

#include <string>

#include "storage/program_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"

namespace corvane::test {

inline void UseAsWindowProgramFolder(const TempFolder& folder) {
    for (const wchar_t* sub : {L"TalvernSkin", L"profile"})
        CreateDirectoryW((folder.Path() + sub).c_str(), nullptr);
    CopyFileW((WindowsPath(CORVANE_DIST_DIR) + L"\\TalvernSkin\\Background_mask.bmp").c_str(),
              (folder.Path() + L"TalvernSkin\\Background_mask.bmp").c_str(), FALSE);
    SetProgramFolder(folder.Path());
    SetLanguageIndex(0);
}

}  // namespace corvane::test
