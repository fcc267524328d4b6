// When a macro name may serve as a file name. Macro names come from users
// and from imported files, and the program builds paths from them, so only
// names that stay a single file inside the chosen folder are used.
#pragma once

#include <string_view>

namespace corvane {

// Not empty, no backslash, slash or colon, not "." or "..".
bool IsPlainFileName(std::u16string_view name);

// A plain file name that Windows also accepts as an ordinary file: none of
// the characters it forbids (control characters, < > : " / \ | ? *), not
// ending in a dot or a blank, and not a device name (CON, PRN, AUX, NUL,
// COM0-9, LPT0-9, CONIN$, CONOUT$), with or without an extension.
bool IsSafeFileName(std::u16string_view name);

}  // namespace corvane
