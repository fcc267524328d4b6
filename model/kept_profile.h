// What the program's own files keep of a keyboard profile, and how a profile
// read back from the keyboard is completed from them. The keyboard holds no
// program paths, no macro names, no macros that no key calls and at most ten
// macro keys; the files hold all of it as the user last left it. The
// keyboard is the truth for what it holds, the files for the rest.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/configuration_data.h"

namespace corvane {

// The profile file last written for a profile (profileN.oxp) and its profile
// macro file (ProfileMacroNN); null where a file is missing or unreadable.
struct KeptProfileFiles {
    std::unique_ptr<ProfileRecord> record;
    std::unique_ptr<MacroSet> macros;
};

// Where the keyboard and the files disagree, for the user to be told.
struct KeptProfileNotes {
    // Launch keys of the keyboard whose program the profile file does not
    // name (or the file is missing): their path stays empty.
    std::vector<int> launchKeysWithoutProgram;
    bool profileFileMissing = false;
    // Macros whose keyboard copy differs from the file's: shown as the
    // keyboard plays them, under the file's name.
    std::vector<std::u16string> macrosChangedOnKeyboard;
    // Macro keys of the file past the ten the keyboard holds: shown as the
    // file has them, not played by the keyboard.
    std::vector<int> macroKeysPastLimit;
    // File macros that found no place beside the keyboard's macros.
    std::vector<std::u16string> macrosLeftOut;

    bool Empty() const {
        return launchKeysWithoutProgram.empty() && macrosChangedOnKeyboard.empty() &&
               macroKeysPastLimit.empty() && macrosLeftOut.empty();
    }
};

// Completes profile p, just decoded from the keyboard (its key records and
// its stored macro set as the keyboard gave them), from the files:
// - launch keys take their program path from the profile file's record of
//   the same key, and only from it;
// - the stored set becomes the file's macros with the keyboard's in their
//   places: a keyboard macro is the file macro its key called (by the profile
//   file) or one that plays the same; it keeps the file's copy when the
//   keyboard plays exactly that, else it is the keyboard's copy under the
//   file's name; keyboard macros of no file macro take free places;
// - when the keyboard holds all ten macro keys, the file's macro keys past
//   them, whose keys the keyboard leaves at their default, are taken over.
// Macro keys are renumbered and renamed to match. Only keys the keyboard's
// entries describe are the keyboard's: a record the read-back left as it was
// is not touched.
KeptProfileNotes CompleteFromKeptFiles(ConfigurationData& data, int profile, const KeptProfileFiles& kept);

// A profile the keyboard did not give back, whose stored set is empty, takes
// the file's macros: the next save of the files must not write an empty set
// over them.
void KeepFileMacrosOfUnreadProfile(ConfigurationData& data, int profile, const KeptProfileFiles& kept);

// Whether the keyboard plays macro as it plays played: the macro encoded
// into a part and decoded back, step for step.
bool PlaysAs(const MacroRecord& macro, const MacroRecord& played, const KeyTable& keys);

}  // namespace corvane
