// One bit per kind of popup the main window has open, and the bits that
// keep each kind from opening.
#pragma once

#include <cstdint>

namespace corvane::popup_bits {

constexpr uint32_t kNewMacro = 0x0001;
constexpr uint32_t kRenameMacro = 0x0002;
constexpr uint32_t kDeleteMacro = 0x0004;
constexpr uint32_t kSingleKey = 0x0008;
constexpr uint32_t kPlayOption = 0x0010;
constexpr uint32_t kStepEdit = 0x0080;
constexpr uint32_t kSaveProfile = 0x1000;
constexpr uint32_t kResetProfile = 0x2000;
constexpr uint32_t kExitProgram = 0x4000;
constexpr uint32_t kKeyboardNotDetected = 0x8000;

// A confirmation (save, default, exit) does not open over another one.
constexpr uint32_t kBlocksConfirmation = kSaveProfile | kResetProfile | kExitProgram;

}  // namespace corvane::popup_bits
