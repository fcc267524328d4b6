// What reading a macro file does with its bytes: the macro joins the
// working set in the next free place and its name the macro name combo,
// a name already in the combo getting an asterisk in front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/macro_image.h"
#include "model/macro_record.h"
#include "storage/macro_name_list.h"

namespace corvane {

// Outcomes of reading a macro file; the numbers are the ones callers see.
enum class MacroFileRead : int {
    kAdded = 0,
    kCannotOpen = 1,
    kEmpty = 2,
    kSetFull = 3,  // the combo already lists a whole set: nothing added
    // The macro's own name is no safe file name (an asterisk in front, for
    // one), so no save could write it: nothing added.
    kUnsavableName = 4,
};

// A macro file is read up to one macro image; shorter files leave the rest
// of the record zero.
inline constexpr std::size_t kMacroFileReadLimit = kMacroImageSize;

// name, with one more asterisk in front (cut to 259 units) for every combo
// item, in order, whose text equals the name as it then stands.
std::u16string UniqueMacroName(std::u16string name, const MacroNameList& names);

// Adds the macro held by bytes (the first kMacroFileReadLimit bytes of a
// file): the combo gets an item with its unique name, and the working-set
// slot numbered by the combo's count before the addition receives the
// record. Empty bytes add nothing (kEmpty), nor does a full combo, nor a
// macro whose name could not be saved: a save stops at the first macro
// whose file it cannot write, so such a macro would keep every later save
// from writing the macros after it.
MacroFileRead AddMacroFromFileBytes(std::span<const uint8_t> bytes, MacroNameList& names,
                                    MacroSet& workingSet);

}  // namespace corvane
