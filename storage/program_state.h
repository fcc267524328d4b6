// Process-wide values that every part of the program reads: the program
// folder (every file path is this folder followed by a relative part) and
// the language index (0 English, 1 Traditional Chinese, 2 Simplified
// Chinese, 3 German, 4 Japanese, 5 Korean, 6 Russian), and whether the
// program's files are safe to take programs to start from.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

const std::wstring& ProgramFolder();
void SetProgramFolder(std::wstring folder);

uint8_t LanguageIndex();
void SetLanguageIndex(uint8_t index);

// Whether only administrators can change the program's files, as found at
// start: no program those files could name is started unless they are.
// Not trusted until the start has looked.
bool ProgramFilesTrusted();
void SetProgramFilesTrusted(bool trusted);

}  // namespace corvane
