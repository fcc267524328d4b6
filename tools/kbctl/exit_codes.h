// The exit codes of kbctl, one per kind of failure, so scripts can tell
// them apart without reading the messages.
#pragma once

namespace corvane::kbctl {

enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 1,         // unknown command, missing or extra arguments, bad numbers
    kExitNoKeyboard = 2,    // the device library is missing or no keyboard answers
    kExitFileMissing = 3,   // an input file or folder cannot be opened
    kExitBadFile = 4,       // wrong size or content that cannot be right; nothing written
    kExitMacroLimit = 5,    // the macro block is over the keyboard's limit; nothing written
    kExitDeviceFailed = 6,  // the keyboard refused a read or a write
    kExitWriteFailed = 7,   // an output file cannot be written
    kExitKeyboardBusy = 8,  // another program kept writing to the keyboard; nothing written
};

}  // namespace corvane::kbctl
