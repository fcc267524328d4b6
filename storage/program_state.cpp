#include "storage/program_state.h"

namespace corvane {
namespace {

std::wstring g_programFolder;
uint8_t g_languageIndex = 0;
bool g_programFilesTrusted = false;

}  // namespace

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

}  // namespace corvane
