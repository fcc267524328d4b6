// Sending a profile's macros to the keyboard and reading them back.
#pragma once

#include <optional>
#include <span>

#include "model/configuration_data.h"
#include "model/device_library.h"
#include "model/keyboard_pauses.h"
#include "model/macro_block_encoder.h"

namespace corvane {

// The words the callers tell a refusal in: the limit notice is owned by the
// main window, the empty macro notice is not; both with kMacroLimitCaption.
inline constexpr const wchar_t* kMacroLimitText = L"Macro Block Length more than 6K, please reset !";
inline constexpr const wchar_t* kMacroLimitCaption = L"notice by APP";
inline constexpr const wchar_t* kEmptyMacroText =
    L"A key calls a macro without key or delay steps, please edit it !";

enum class MacroWriteResult {
    kWritten,     // sent, or nothing to send (the keyboard keeps the macros it had)
    kRefused,     // block over 6144 bytes: nothing sent; the caller tells the limit notice
    kEmptyMacro,  // a macro key's macro encodes to no bytes (no key or delay step among
                  // its first 100): nothing sent; the caller tells the empty macro notice
    kNoProfile,   // no keyboard profile (0..3) was named: nothing sent
};

// The keyboard needs time to store a block before its index arrives:
// ((length / 512) + 1) * 500 ms.
uint32_t MacroBlockPauseMs(std::size_t blockLength);

// Sends a built block: nothing for an empty block; a refusal above 6144
// bytes; otherwise the block, the pause, then the index.
[[nodiscard]] MacroWriteResult SendMacroBlock(DeviceLibrary& device, KeyboardPauses& pauses, int profile,
                                              const MacroBlock& block);

// Encodes profile p (device record and slot records) and finds the first
// key, in slot order, whose macro encodes to no bytes: the keyboard would
// keep playing whatever its slot held before. Nothing when there is none.
std::optional<int> KeyWithEmptyMacro(ConfigurationData& data, int profile);

// Encodes profile p (device record and slot records) and sends its macros;
// a key with an empty macro refuses the whole write.
[[nodiscard]] MacroWriteResult WriteMacrosOfProfile(DeviceLibrary& device, KeyboardPauses& pauses,
                                                    ConfigurationData& data, int profile);

// Reads the index and block of profile p into p's slot records (cleared
// first). False when either read fails.
bool ReadMacrosOfProfile(DeviceLibrary& device, ConfigurationData& data, int profile);

}  // namespace corvane
