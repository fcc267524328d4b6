// The byte image of a macro record (a macro file) and of a macro set (a
// profile macro file: sixteen macro images one after another).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bytes/byte_io.h"
#include "model/macro_record.h"

namespace corvane {

inline constexpr std::size_t kMacroImageSize = 4520;
inline constexpr std::size_t kMacroSetImageSize = kMacroImageSize * kMacrosPerSet;

void WriteMacroImage(ByteWriter& out, const MacroRecord& macro);
// The image as bytes of its own, the content of a macro file.
std::vector<uint8_t> MacroImageBytes(const MacroRecord& macro);

// Reads one image into macro. Returns false, leaving macro unchanged, when the
// bytes end early. The name is cut to end inside its field and the step count
// capped to the steps the record holds.
bool ReadMacroImage(ByteReader& in, MacroRecord& macro);

void WriteMacroSetImage(ByteWriter& out, const MacroSet& set);
// The content of a profile macro file.
std::vector<uint8_t> MacroSetImageBytes(const MacroSet& set);
bool ReadMacroSetImage(ByteReader& in, MacroSet& set);

}  // namespace corvane
