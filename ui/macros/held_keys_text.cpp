#include "ui/macros/held_keys_text.h"

#include "model/macro_balance.h"
#include "model/text_field.h"
#include "storage/wide_text.h"
#include "ui/macros/step_rows.h"
#include "ui/texts/macro_warning_texts.h"

namespace corvane {
namespace {

// Key names carry blanks for the key caps (" A "): a list reads better without.
std::wstring Trimmed(std::wstring name) {
    const std::size_t first = name.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::wstring();
    return name.substr(first, name.find_last_not_of(L' ') - first + 1);
}

// The row, counted from 1, that the step list shows for step `step`: shown
// macros leave out steps without a row and delays of 0.
int RowNumberOf(const MacroRecord& macro, int step, const KeyTable& keys, uint8_t language) {
    int row = 0;
    for (int i = 0; i <= step && i < macro.stepCount; ++i) {
        const MacroStep& s = macro.steps[i];
        if (s.kind == kStepDelay && s.value == 0) continue;
        if (RowOfStep(s, keys, language)) ++row;
    }
    return row;
}

}  // namespace

std::wstring HeldKeysText(const MacroRecord& macro, const KeyTable& keys, uint8_t language) {
    std::wstring text;
    const std::wstring item = MacroWarningText(MacroWarning::kHeldKeyRow, language);
    for (const HeldKey& key : KeysLeftDown(macro)) {
        if (!text.empty()) text += L", ";
        text += FillIn(item, {Trimmed(WideOf(TextOf(keys[key.slot].name))),
                              std::to_wstring(RowNumberOf(macro, key.step, keys, language))});
    }
    return text;
}

}  // namespace corvane
