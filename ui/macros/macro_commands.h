// The key combinations the two command combos insert into a macro: a first
// key held around a second one. Each command becomes four key steps: first
// key down, second key down, second key up, first key up.
#pragma once

#include <cstdint>
#include <span>

namespace corvane {

struct CommandKey {
    const wchar_t* label;  // the row text of its steps
    uint8_t usage;         // USB HID keyboard usage
};

struct MacroCommand {
    CommandKey first;
    CommandKey second;
};

// basiccommandcombo: Cut, Copy, Paste, Undo, All, Find, New, Print, Save.
std::span<const MacroCommand> BasicCommands();
// additionalcommandcombo: Switch Windows, Close Windows, Lock, Open Windows
// Explorer, Execution, Display, Zoom In, Zoom Out.
std::span<const MacroCommand> AdditionalCommands();

}  // namespace corvane
