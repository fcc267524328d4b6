// Rebuilding the macro name combo from the working set, when a profile is
// shown.
#pragma once

#include "model/macro_record.h"
#include "storage/macro_name_list.h"

namespace corvane {

// Without a step list nothing happens. Otherwise the combo and the step
// list are emptied and the combo lists the named slots of the working set
// in slot order; the current macro index ends as the number of named
// slots. names may be null (a layout without the combo).
void RefreshMacroNames(MacroNameList* names, MacroStepRows* steps, const MacroSet& workingSet,
                       int& currentMacroIndex);

}  // namespace corvane
