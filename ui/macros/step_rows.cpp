/*
 * Turns one macro step into the icon kind and label of its list row, or into nothing when the step
 * has no row to show.
 */
#include "ui/macros/step_rows.h"

#include "model/text_field.h"
#include "storage/wide_text.h"
#include "ui/texts/language_texts.h"
#include "ui/texts/macro_step_texts.h"

namespace corvane {

std::optional<StepRow> RowOfStep(const MacroStep& step, const KeyTable& keys, uint8_t language) {
    if (step.kind == kStepKey && (step.direction == kKeyDown || step.direction == kKeyUp)) {
        // The step's value indexes the key table only while it is below kSlotCount; a larger value
        // takes the language's text instead of reading past the table.
        const std::wstring name = step.value < kSlotCount ? WideOf(TextOf(keys[step.value].name))
                                                          : LanguageText(kUnknownKeyText, language);
        return StepRow{step.direction == kKeyDown ? StepRowKind::kKeyDown : StepRowKind::kKeyUp, name};
    }
    if (step.kind == kStepDelay) {
        return StepRow{StepRowKind::kDelay, DelayLabel(step.value, LanguageText(kSecondsDelayText, language),
                                                       DelayLabelForm::kRebuilt)};
    }
    return std::nullopt;
}

}  // namespace corvane
