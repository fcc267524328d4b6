/*
 * Keeps four process-wide values in file-local variables, each reached through its own getter and
 * setter; the shown layout is not stored but worked out from language index and layout choice at
 * each call.
 */
#include "storage/program_state.h"

namespace corvane {
namespace {

std::wstring g_programFolder;
uint8_t g_languageIndex = 0;
bool g_programFilesTrusted = false;
uint8_t g_layoutChoice = 0;

}  // namespace

// Returns the variable itself, so a reference kept by a caller shows the new folder after
// SetProgramFolder.
const std::wstring& ProgramFolder() {
    return g_programFolder;
}
void SetProgramFolder(std::wstring folder) {
    g_programFolder = std::move(folder);
}

uint8_t LanguageIndex() {
    return g_languageIndex;
}
void SetLanguageIndex(uint8_t index) {
    g_languageIndex = index;
}

bool ProgramFilesTrusted() {
    return g_programFilesTrusted;
}
void SetProgramFilesTrusted(bool trusted) {
    g_programFilesTrusted = trusted;
}

uint8_t KeyboardLayoutChoice() {
    return g_layoutChoice;
}
void SetKeyboardLayoutChoice(uint8_t choice) {
    g_layoutChoice = choice;
}
LayoutGroup ShownKeyboardLayout() {
    return ShownLayout(g_languageIndex, g_layoutChoice);
}

}  // namespace corvane
