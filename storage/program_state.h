// Process-wide values that every part of the program reads: the program
// folder (every file path is this folder followed by a relative part) and
// the language index (0 English, 1 Traditional Chinese, 2 Simplified
// Chinese, 3 German, 4 Japanese, 5 Korean, 6 Russian) with the keyboard
// layout chosen for the key page, and whether the program's files are safe
// to take programs to start from.
#pragma once

#include <cstdint>
#include <string>

#include "model/keyboard_layout.h"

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

// The keyboard layout chosen apart from the language: 0 the language's, 1
// US, 2 German, 3 Japanese (a German board is often used with an English
// window).
uint8_t KeyboardLayoutChoice();
void SetKeyboardLayoutChoice(uint8_t choice);
// The layout the key page shows and key presses are read in.
LayoutGroup ShownKeyboardLayout();

}  // namespace corvane
