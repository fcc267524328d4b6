// How a step of a macro is shown in the step list when the list is built
// from the macro (shown, replayed): key steps by their key table name, or the
// language's " unknown" text for a key outside the table, delays in seconds
// with the language's " Seconds delay " text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/key_table.h"
#include "model/macro_record.h"
#include "ui/macros/step_list.h"

namespace corvane {

struct StepRow {
    StepRowKind kind;
    std::wstring label;
};

// The step's row; none for a key step that goes neither down nor up and for
// steps of other kinds. A delay of 0 has a row too.
std::optional<StepRow> RowOfStep(const MacroStep& step, const KeyTable& keys, uint8_t language);

}  // namespace corvane
