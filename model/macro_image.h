// The byte image of a macro record (a macro file) and of a macro set (a
// profile macro file: sixteen macro images one after another).
#pragma once

#include <cstddef>

#include "model/byte_io.h"
#include "model/macro_record.h"

namespace corvane {

inline constexpr std::size_t kMacroImageSize = 4520;
inline constexpr std::size_t kMacroSetImageSize = kMacroImageSize * kMacrosPerSet;

void WriteMacroImage(ByteWriter& out, const MacroRecord& macro);

// Reads one image into macro. Returns false, leaving macro unchanged, when the
// bytes end early. The name is cut to end inside its field and the step count
// capped to the steps the record holds.
bool ReadMacroImage(ByteReader& in, MacroRecord& macro);

void WriteMacroSetImage(ByteWriter& out, const MacroSet& set);
bool ReadMacroSetImage(ByteReader& in, MacroSet& set);

}  // namespace corvane
