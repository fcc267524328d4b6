// The checks every file passes before anything from it goes to the
// keyboard. Files the program writes are whole record images, so a file of
// another size is refused, and so is any value of a field the keyboard takes
// that the program never writes: settings outside their choices, a key kind,
// macro number, function, play mode, repeat count or target key it does not
// know, an assigned key record whose slot byte is not its own, a step count
// beyond the record, a step of no kind, a key step's slot or direction.
// Otherwise they would reach the keyboard verbatim, as something the user
// did not choose.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/key_table.h"
#include "model/macro_record.h"
#include "model/profile_record.h"

namespace corvane::kbctl {

// Each returns the problem, or nothing when the bytes were taken into the
// record or set (left unchanged otherwise).
// Target keys are those of keys, the table of the layout records are encoded in.
// A file saved while the German layout gave keys other positions' codes is
// taken as the keyboard was told then (model/relabelling.h).
std::optional<std::u16string> TakeProfileFile(std::span<const uint8_t> bytes, const KeyTable& keys,
                                              ProfileRecord& record);
std::optional<std::u16string> TakeProfileMacroFile(std::span<const uint8_t> bytes, MacroSet& set);
// One macro file of a macro library: exactly one macro record.
std::optional<std::u16string> CheckMacroFile(std::span<const uint8_t> bytes);

}  // namespace corvane::kbctl
