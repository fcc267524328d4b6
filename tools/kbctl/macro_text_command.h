// kbctl macro text: the key steps that type a text, added to a macro file.
#pragma once

#include <cstdint>
#include <string>

#include "model/keyboard_layout.h"
#include "tools/kbctl/exit_codes.h"
#include "tools/kbctl/output.h"

namespace corvane::kbctl {

// file: a full path. A file that does not exist becomes a new macro named
// after it; one that is not a macro file is refused and left as it is.
ExitCode RunMacroText(Output& output, const std::wstring& file, const std::u16string& text,
                      LayoutGroup layout, uint32_t delayMs);

}  // namespace corvane::kbctl
