// The keys a macro leaves held, as the user reads them: each key's name and
// the step list row that pressed it ("L_Shift (row 1), A (row 5)").
#pragma once

#include <cstdint>
#include <string>

#include "model/key_table.h"
#include "model/macro_record.h"

namespace corvane {

// Empty when the macro releases every key it presses.
std::wstring HeldKeysText(const MacroRecord& macro, const KeyTable& keys, uint8_t language);

}  // namespace corvane
