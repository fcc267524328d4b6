/*
 * Refills the combo from the working set, clearing both controls first so that no row of an
 * earlier profile remains.
 */
#include "storage/macro_names.h"

#include "model/text_field.h"

namespace corvane {

void RefreshMacroNames(MacroNameList* names, MacroStepRows* steps, const MacroSet& workingSet,
                       int& currentMacroIndex) {
    if (steps == nullptr) return;
    if (names != nullptr) names->RemoveAll();
    steps->RemoveAll();
    steps->Invalidate();
    currentMacroIndex = 0;
    for (const MacroRecord& macro : workingSet) {
        const std::u16string_view name = TextOf(macro.name);
        if (name.empty()) continue;
        if (names != nullptr) names->Add(name);
        // Counted even without a combo: three named slots leave 3 here.
        ++currentMacroIndex;
    }
}

}  // namespace corvane
