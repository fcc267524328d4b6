// The macro library on disk: a list file naming the macros of the working
// set in combo order, and one file per macro holding its 4520-byte record,
// named after the macro, in the list file's folder. The program's own
// library is "profile\Macros" under the program folder; exporting writes a
// list of the same form to a chosen "*.amcp" file with the macro files
// beside it, and importing appends the macros such a list names to the
// working set. Nothing here shows a message.
#pragma once

#include <string>

#include "model/configuration_data.h"
#include "storage/macro_file_contents.h"
#include "storage/macro_list.h"
#include "storage/macro_name_list.h"

namespace corvane {

// What the operations work on; names and steps are null when the layout
// lacks macronamecombo or macroitemlist.
struct MacroLibraryScope {
    std::wstring programFolder;  // with its trailing backslash
    ConfigurationData& data;
    int& currentMacroIndex;
    MacroNameList* names;
    MacroStepRows* steps;
};

class MacroLibrary {
  public:
    explicit MacroLibrary(MacroLibraryScope scope);

    std::wstring OwnListPath() const;     // program folder + "profile\Macros"
    std::wstring OwnMacroFolder() const;  // program folder + "profile\"

    // Writes the profile macro files, then lists the combo's macros (at most
    // a set) in the own library, and in exportPath when it is not empty,
    // writing each macro's file beside each list. The first macro file that
    // cannot be written stops the save: the lists then name the macros up to
    // that one and keep no selection. A name that is not a safe file name, or
    // that names one of the program's files in the profile folder or the
    // list file itself, counts as such a file. False when stopped, when a
    // list could not be written (or was left alone because it could not be
    // read as a list), or without a combo.
    [[nodiscard]] bool Save(const std::wstring& exportPath);

    // Reads the macros listed in importPath (the own library when empty) and
    // appends them to the working set and the combo, then selects the first
    // of them by the own library's "macro_selected" and empties the step
    // list. Missing, empty or unusably named macro files are skipped, and so
    // are macros whose own name is no safe file name (no save could write
    // them); macros beyond a full set are left out. False without combo or
    // step list.
    bool Load(const std::wstring& importPath);

    // Appends the macro in the file at path (see AddMacroFromFileBytes).
    MacroFileRead ReadMacroFile(const std::wstring& path);

    // Writes the working set's macro in slot to path, replacing the file.
    bool WriteMacroFile(const std::wstring& path, int slot);

    // Deletes the own library's file of the macro called name, when it
    // exists; a name that Save would not write is no file of the library.
    void DeleteMacroFile(const std::u16string& name);

    // How many macros the last Load left out because the set was full or
    // they were listed past a set's places.
    int MacrosLeftOutByLastLoad() const { return leftOut_; }

  private:
    // The folder of the macro files a list file names: its own folder, the
    // own macro folder for a path without one.
    std::wstring MacroFolderOf(const std::wstring& listPath) const;
    // Lists macro slot in the own library (and the export) and writes its file
    // beside each list; false at the first file that cannot be written.
    bool SaveMacro(int slot, const std::wstring& exportPath, MacroListContent& own,
                   MacroListContent& exported);
    void SelectAfterLoad(int countBefore);

    MacroLibraryScope scope_;
    int leftOut_ = 0;
};

}  // namespace corvane
