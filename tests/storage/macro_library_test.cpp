/*
 * Checks the macro library on real files in a temporary folder: saving the working macro set as a
 * list file with one file for each macro, exporting it elsewhere, and importing such a list. The
 * fixture's library works on the fixture's own data, combo names, step list and current index, so
 * a test sets these, calls Save or Load, and then looks at them or at the files. A save goes macro
 * by macro and stops at the first failure, which leaves a shorter list behind. A load adds to what
 * the combo holds and skips entries it cannot use.
 */
#include "storage/macro_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bytes/byte_io.h"
#include "model/macro_image.h"
#include "model/text_field.h"
#include "model_fixture.h"
#include "storage/list_text_encoding.h"
#include "storage/wide_text.h"
#include "tests/support/fake_macro_views.h"
#include "tests/support/temp_folder.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

using corvane::testing::FreshConfiguration;
using corvane::testing::TypingMacro;
using test::FakeMacroNameList;
using test::FakeMacroStepRows;
using test::TempFolder;
using Names = std::vector<std::u16string>;

constexpr int kSlotA = 58;

std::string ImageOf(const MacroRecord& macro) {
    std::string bytes(kMacroImageSize, '\0');
    ByteWriter writer(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    WriteMacroImage(writer, macro);
    return bytes;
}

// A list file as the program writes it: UTF-16LE with its mark.
std::string ListFileBytes(std::u16string_view text) {
    const std::vector<uint8_t> bytes = EncodeUtf16LeWithMark(text);
    return std::string(bytes.begin(), bytes.end());
}

std::wstring FileName(std::u16string_view name) {
    return WideOf(name);
}

// Every file and folder under folder, relative to it.
void CollectPaths(const std::wstring& folder, const std::wstring& relative, std::set<std::wstring>& paths) {
    // A folder that cannot be searched adds no paths. The entries "." and ".." are passed over,
    // since following them would go round without end or climb out of the folder.
    WIN32_FIND_DATAW found;
    const win::FindHandle search(FindFirstFileW((folder + relative + L"*").c_str(), &found));
    if (!search) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        paths.insert(relative + name);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CollectPaths(folder, relative + name + L"\\", paths);
    } while (FindNextFileW(search.get(), &found));
}

class MacroLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both folders have to be there first: an export into a folder that is missing fails, as a
        // test below shows.
        CreateDirectoryW((folder.Path() + L"profile").c_str(), nullptr);
        CreateDirectoryW((folder.Path() + L"Backup").c_str(), nullptr);
    }

    // The combo lists names and the working set holds a macro of each name.
    void WorkingSetOf(const Names& list) {
        names.items = list;
        // The step argument grows with the slot, 2, 3, 4 and so on, so macros differ in more than
        // their names and a file written from the wrong slot is noticed.
        for (std::size_t g = 0; g < list.size(); ++g)
            data->workingMacroSet[g] = TypingMacro(list[g], kSlotA, static_cast<int>(2 + g));
    }

    // A library in folder "relative" (ending in a backslash) with the list
    // file listName naming the macros, each with its own file.
    void WriteLibrary(const std::wstring& relative, const std::wstring& listName, const Names& macros) {
        std::u16string list = u"[macro list]\r\n";
        for (std::size_t i = 0; i < macros.size(); ++i) {
            // The number is one digit after a 0, so this serves at most nine macros; a tenth would
            // be written as a colon.
            list += u"macro_0" + std::u16string(1, static_cast<char16_t>(u'1' + i));
            list += u"=" + macros[i] + u"\r\n";
            folder.WriteFile(relative + FileName(macros[i]), ImageOf(TypingMacro(macros[i], kSlotA, 4)));
        }
        folder.WriteFile(relative + listName, ListFileBytes(list));
    }

    std::set<std::wstring> AllPaths() const {
        std::set<std::wstring> paths;
        CollectPaths(folder.Path(), L"", paths);
        return paths;
    }

    // The library below is built from the members above it, so they must be declared before it;
    // members are initialized in the order of their declaration.
    TempFolder folder;
    std::unique_ptr<ConfigurationData> data = FreshConfiguration();
    FakeMacroNameList names;
    FakeMacroStepRows steps;
    int currentMacroIndex = 0;
    MacroLibrary library{{folder.Path(), *data, currentMacroIndex, &names, &steps}};
};

TEST_F(MacroLibraryTest, SavingThreeMacrosListsThemAndWritesTheirFiles) {
    WorkingSetOf({u"A", u"B", u"D"});
    // The index counts from 0 and the list from 1, so index 1 is written as macro_selected=02. The
    // library sees the change although it was built earlier.
    currentMacroIndex = 1;
    EXPECT_TRUE(library.Save(L""));
    EXPECT_EQ(
        folder.ReadFile(L"profile\\Macros"),
        ListFileBytes(u"[macro list]\r\nmacro_01=A\r\nmacro_02=B\r\nmacro_03=D\r\nmacro_selected=02\r\n"));
    for (int g = 0; g < 3; ++g) {
        const std::string file = folder.ReadFile(L"profile\\" + FileName(names.items[g]));
        EXPECT_EQ(file.size(), 4520u);
        EXPECT_EQ(file, ImageOf(data->workingMacroSet[g]));
    }
    // These four files hold a whole macro set for each profile: 16 macros of 4520 bytes make
    // 72320. They are written whatever the number of macros in the combo.
    for (const wchar_t* macroFile :
         {L"ProfileMacro01", L"ProfileMacro02", L"ProfileMacro03", L"ProfileMacro04"})
        EXPECT_EQ(folder.ReadFile(std::wstring(L"profile\\") + macroFile).size(), 72320u);
}

TEST_F(MacroLibraryTest, ExportingWritesTheListAndFilesThereAndTheOwnLibraryToo) {
    WorkingSetOf({u"A", u"B", u"D"});
    currentMacroIndex = 2;
    EXPECT_TRUE(library.Save(folder.Path() + L"Backup\\lib.amcp"));
    const std::string list =
        ListFileBytes(u"[macro list]\r\nmacro_01=A\r\nmacro_02=B\r\nmacro_03=D\r\nmacro_selected=03\r\n");
    // The export and the own library get the same list, with index 2 written as 03.
    EXPECT_EQ(folder.ReadFile(L"Backup\\lib.amcp"), list);
    EXPECT_EQ(folder.ReadFile(L"profile\\Macros"), list);
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(folder.ReadFile(L"Backup\\" + FileName(names.items[g])), ImageOf(data->workingMacroSet[g]));
        EXPECT_EQ(folder.ReadFile(L"profile\\" + FileName(names.items[g])),
                  ImageOf(data->workingMacroSet[g]));
    }
}

TEST_F(MacroLibraryTest, AtMostASetIsSavedAndAnEmptyComboListsOnlyTheSelection) {
    // The names run from a to r. The sixteenth is p and the last one saved; q and r do not fit
    // into a set.
    for (int i = 0; i < 18; ++i) names.items.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    EXPECT_TRUE(library.Save(L""));
    EXPECT_TRUE(folder.Exists(L"profile\\p"));
    EXPECT_FALSE(folder.Exists(L"profile\\q"));
    const std::string list = folder.ReadFile(L"profile\\Macros");
    // ListFileBytes puts the two-byte mark in front, and substr(2) takes it off again, because
    // this piece is looked for in the middle of the file, where no mark stands.
    EXPECT_NE(list.find(ListFileBytes(u"macro_16=p\r\nmacro_selected=01\r\n").substr(2)), std::string::npos);
    EXPECT_EQ(list.find(ListFileBytes(u"macro_17").substr(2)), std::string::npos);

    names.items.clear();
    currentMacroIndex = 0;
    EXPECT_TRUE(library.Save(L""));
    EXPECT_EQ(folder.ReadFile(L"profile\\Macros"), ListFileBytes(u"[macro list]\r\nmacro_selected=01\r\n"));
}

TEST_F(MacroLibraryTest, ASaveRewritesOnlyTheListSectionOfTheFile) {
    folder.WriteFile(L"profile\\Macros",
                     "[macro list]\r\nmacro_01=gone\r\nmacro_02=gone too\r\n[kept]\r\nvalue=1\r\n");
    WorkingSetOf({u"A"});
    EXPECT_TRUE(library.Save(L""));
    EXPECT_EQ(folder.ReadFile(L"profile\\Macros"),
              ListFileBytes(u"[kept]\r\nvalue=1\r\n[macro list]\r\nmacro_01=A\r\nmacro_selected=01\r\n"));
}

TEST_F(MacroLibraryTest, AHugeFileChosenAsTheExportIsNotTurnedIntoAList) {
    // The shift makes 17 MiB, or 17825792 bytes, more than is read as a list. Rewriting a file
    // means reading it first to keep its other sections, so a file too large to read is left as it
    // is.
    const std::string huge(17u << 20, 'v');
    folder.WriteFile(L"Backup\\video.amcp", huge);
    WorkingSetOf({u"A"});
    EXPECT_FALSE(library.Save(folder.Path() + L"Backup\\video.amcp"));
    EXPECT_EQ(folder.ReadFile(L"Backup\\video.amcp"), huge);
    EXPECT_TRUE(folder.Exists(L"Backup\\A"));
    // Nor is it read as one.
    EXPECT_TRUE(library.Load(folder.Path() + L"Backup\\video.amcp"));
    EXPECT_EQ(names.items, (Names{u"A"}));
}

TEST_F(MacroLibraryTest, AnOwnListThatCannotBeReadIsLeftAloneAndTheSaveFails) {
    const std::string huge(17u << 20, 'v');
    folder.WriteFile(L"profile\\Macros", huge);
    WorkingSetOf({u"A"});
    // The failure concerns only the list. The macro's own file is written all the same, as the
    // last check shows.
    EXPECT_FALSE(library.Save(L""));
    EXPECT_EQ(folder.ReadFile(L"profile\\Macros"), huge);
    EXPECT_TRUE(folder.Exists(L"profile\\A"));
}

TEST_F(MacroLibraryTest, AMacroThatCannotBeWrittenStopsTheSaveThere) {
    // For each macro the own list line comes first, then the own file, then the same two in the
    // export. *B is therefore listed in the own library, fails at its file, and never reaches the
    // export's list; D is not tried. The selection is written last, so both lists lack it.
    WorkingSetOf({u"A", u"*B", u"D"});
    EXPECT_FALSE(library.Save(folder.Path() + L"Backup\\lib.amcp"));
    EXPECT_EQ(folder.ReadFile(L"profile\\Macros"),
              ListFileBytes(u"[macro list]\r\nmacro_01=A\r\nmacro_02=*B\r\n"));
    EXPECT_EQ(folder.ReadFile(L"Backup\\lib.amcp"), ListFileBytes(u"[macro list]\r\nmacro_01=A\r\n"));
    EXPECT_TRUE(folder.Exists(L"profile\\A"));
    EXPECT_TRUE(folder.Exists(L"Backup\\A"));
    EXPECT_FALSE(folder.Exists(L"profile\\D"));
}

TEST_F(MacroLibraryTest, AnExportFolderThatIsMissingStopsAtTheFirstMacro) {
    WorkingSetOf({u"A", u"B"});
    // A passes through the own library and fails at the export, so the save ends before B is
    // listed or written.
    EXPECT_FALSE(library.Save(folder.Path() + L"Nowhere\\lib.amcp"));
    EXPECT_EQ(folder.ReadFile(L"profile\\Macros"), ListFileBytes(u"[macro list]\r\nmacro_01=A\r\n"));
    EXPECT_FALSE(folder.Exists(L"profile\\B"));
}

TEST_F(MacroLibraryTest, WithoutTheComboOnlyTheProfileMacroFilesAreWritten) {
    MacroLibrary noCombo({folder.Path(), *data, currentMacroIndex, nullptr, &steps});
    // The profile macro files need only the data and are written first; the save then fails for
    // want of the names, before it makes a list.
    EXPECT_FALSE(noCombo.Save(L""));
    EXPECT_TRUE(folder.Exists(L"profile\\ProfileMacro01"));
    EXPECT_FALSE(folder.Exists(L"profile\\Macros"));
    EXPECT_FALSE(noCombo.Load(L""));
}

TEST_F(MacroLibraryTest, RefusedNamesCreateNothingOutsideTheProfileFolder) {
    const Names refused = {u"..\\escaped", u"../escaped", u"C:escaped", u"a:stream", u"CON",
                           u"nul.txt",     u"COM1",       u"ends.",     u"ends ",    u"*A",
                           u"a?b",         u"",           u".",         u"..",       u"x\r\ny"};
    const std::set<std::wstring> before = AllPaths();
    for (const std::u16string& name : refused) {
        // The refused name comes first and a usable one second, so a save that went on past the
        // refusal would show by the file "after".
        WorkingSetOf({name, u"after"});
        EXPECT_FALSE(library.Save(L"")) << std::string(name.begin(), name.end());
        std::set<std::wstring> expected = before;
        // The list and the four profile macro files are all that a refused save may create.
        // Comparing the paths of the whole folder also finds a file that landed above the profile
        // folder or under a changed name.
        for (const wchar_t* made :
             {L"profile\\Macros", L"profile\\ProfileMacro01", L"profile\\ProfileMacro02",
              L"profile\\ProfileMacro03", L"profile\\ProfileMacro04"})
            expected.insert(made);
        EXPECT_EQ(AllPaths(), expected) << std::string(name.begin(), name.end());
    }
    // A name that cannot stand on one line of the list is not listed either.
    EXPECT_EQ(folder.ReadFile(L"profile\\Macros"), ListFileBytes(u"[macro list]\r\n"));
}

TEST_F(MacroLibraryTest, AMacroNeverOverwritesTheProgramsOwnFiles) {
    folder.WriteFile(L"profile\\AllProfile", "[profile list]\r\nusb_rate=02\r\n");
    folder.WriteFile(L"profile\\profile1.oxp", "automatic");
    // The names differ from the program's files partly in case only. Windows would open the same
    // file for both, so the comparison must ignore case.
    for (const std::u16string name : {u"macros", u"AllProfile", u"PROFILEMACRO02", u"Profile1.oxp"}) {
        WorkingSetOf({u"A", name});
        EXPECT_FALSE(library.Save(L"")) << std::string(name.begin(), name.end());
        const std::u16string list = u"[macro list]\r\nmacro_01=A\r\nmacro_02=" + name + u"\r\n";
        EXPECT_EQ(folder.ReadFile(L"profile\\Macros"), ListFileBytes(list));
    }
    EXPECT_EQ(folder.ReadFile(L"profile\\AllProfile"), "[profile list]\r\nusb_rate=02\r\n");
    EXPECT_EQ(folder.ReadFile(L"profile\\profile1.oxp"), "automatic");
    // A macro file would have 4520 bytes, so the size shows that the set file was not replaced.
    EXPECT_EQ(folder.ReadFile(L"profile\\ProfileMacro02").size(), 72320u);

    // This name collides only with the list file of the export, so the names kept free depend on
    // the file chosen for the export too.
    WorkingSetOf({u"LIB.amcp"});
    EXPECT_FALSE(library.Save(folder.Path() + L"Backup\\lib.amcp"));
    EXPECT_EQ(folder.ReadFile(L"Backup\\lib.amcp"), ListFileBytes(u"[macro list]\r\nmacro_01=LIB.amcp\r\n"));
}

TEST_F(MacroLibraryTest, ImportingANameTheComboHoldsAddsAsterisks) {
    WriteLibrary(L"Backup\\", L"lib.amcp", {u"A"});
    WorkingSetOf({u"A"});
    // The first import finds A and adds *A. The second meets A and then *A, so it ends as **A. The
    // steps come along unchanged, 4 as WriteLibrary made them.
    EXPECT_TRUE(library.Load(folder.Path() + L"Backup\\lib.amcp"));
    EXPECT_EQ(names.items, (Names{u"A", u"*A"}));
    EXPECT_TRUE(library.Load(folder.Path() + L"Backup\\lib.amcp"));
    EXPECT_EQ(names.items, (Names{u"A", u"*A", u"**A"}));
    EXPECT_EQ(TextOf(data->workingMacroSet[1].name), u"*A");
    EXPECT_EQ(TextOf(data->workingMacroSet[2].name), u"**A");
    EXPECT_EQ(data->workingMacroSet[2].stepCount, 4);
}

TEST_F(MacroLibraryTest, AMacroNamedWithAnAsteriskIsNotImportedSoSavesKeepEveryMacro) {
    WriteLibrary(L"Backup\\", L"lib.amcp", {u"B", u"C"});
    // The list and the file name say B, but the macro inside is called *B. The name inside
    // decides, so this entry is skipped and C takes the next free slot.
    folder.WriteFile(L"Backup\\B", ImageOf(TypingMacro(u"*B", kSlotA, 4)));
    WorkingSetOf({u"A"});
    EXPECT_TRUE(library.Load(folder.Path() + L"Backup\\lib.amcp"));
    EXPECT_EQ(names.items, (Names{u"A", u"C"}));
    EXPECT_EQ(TextOf(data->workingMacroSet[1].name), u"C");

    EXPECT_TRUE(library.Save(L""));
    // Loading moved the current macro to C, at index 1, which is why the save writes 02.
    EXPECT_EQ(folder.ReadFile(L"profile\\Macros"),
              ListFileBytes(u"[macro list]\r\nmacro_01=A\r\nmacro_02=C\r\nmacro_selected=02\r\n"));
    EXPECT_EQ(folder.ReadFile(L"profile\\C"), ImageOf(data->workingMacroSet[1]));
}

TEST_F(MacroLibraryTest, TheCurrentMacroIsTheFirstImportedOne) {
    folder.WriteFile(L"profile\\Macros", ListFileBytes(u"[macro list]\r\nmacro_selected=01\r\n"));
    WriteLibrary(L"Backup\\", L"lib.amcp", {u"P", u"Q", u"R"});
    WorkingSetOf({u"X", u"Y"});
    // Two names are there before, and the own list selects 01, the first of the new ones, so index
    // 2 becomes current. The imported list has no selection of its own.
    EXPECT_TRUE(library.Load(folder.Path() + L"Backup\\lib.amcp"));
    EXPECT_EQ(names.items, (Names{u"X", u"Y", u"P", u"Q", u"R"}));
    EXPECT_EQ(currentMacroIndex, 2);
    EXPECT_EQ(names.selections, std::vector<int>{2});
    // The step list is emptied and redrawn once for the whole load, not once for each macro.
    EXPECT_EQ(steps.removals, 1);
    EXPECT_EQ(steps.invalidations, 1);
}

TEST_F(MacroLibraryTest, ASelectionPastTheMacrosStopsAtTheLastOne) {
    // Selection 09 would be index 8, but only two macros arrive, so the index stops at 1.
    folder.WriteFile(L"profile\\Macros", ListFileBytes(u"[macro list]\r\nmacro_selected=09\r\n"));
    WriteLibrary(L"Backup\\", L"lib.amcp", {u"P", u"Q"});
    EXPECT_TRUE(library.Load(folder.Path() + L"Backup\\lib.amcp"));
    EXPECT_EQ(currentMacroIndex, 1);
    EXPECT_EQ(names.selections, std::vector<int>{1});
}

TEST_F(MacroLibraryTest, LoadingTheOwnLibraryReadsItsMacroFolder) {
    WriteLibrary(L"profile\\", L"Macros", {u"A", u"B"});
    // An empty path means the own library, the list and the macro files both in the profile
    // folder.
    EXPECT_TRUE(library.Load(L""));
    EXPECT_EQ(names.items, (Names{u"A", u"B"}));
    EXPECT_EQ(currentMacroIndex, 0);
}

TEST_F(MacroLibraryTest, NamesWithFoldersAndMissingOrEmptyFilesAreSkipped) {
    // A file that a listed path would reach if it were followed.
    folder.WriteFile(L"escaped", ImageOf(TypingMacro(u"escaped", kSlotA, 2)));
    folder.WriteFile(L"Backup\\empty", "");
    folder.WriteFile(L"Backup\\B", ImageOf(TypingMacro(u"B", kSlotA, 2)));
    folder.WriteFile(L"Backup\\P", ImageOf(TypingMacro(u"P", kSlotA, 2)));
    // The listed numbers may have gaps: 16 is read although 6 to 15 are missing. 17 lies past the
    // end of a set and is not read; if it were, B would come in again as *B.
    folder.WriteFile(L"Backup\\lib.amcp",
                     ListFileBytes(u"[macro list]\r\nmacro_01=..\\escaped\r\n"
                                   u"macro_02=B\r\nmacro_03=missing\r\nmacro_04=empty\r\n"
                                   u"macro_05=../escaped\r\nmacro_16=P\r\nmacro_17=B\r\n"));
    EXPECT_TRUE(library.Load(folder.Path() + L"Backup\\lib.amcp"));
    EXPECT_EQ(names.items, (Names{u"B", u"P"}));
}

TEST_F(MacroLibraryTest, MacroFilesOfAnySizeImport) {
    std::string shortFile = ImageOf(TypingMacro(u"short", kSlotA, 6));
    // The first 100 bytes still hold the whole name "short", so the file is accepted, and the rest
    // of the macro is filled with zeros.
    shortFile.resize(100);
    folder.WriteFile(L"Backup\\short", shortFile);
    // The extra 3000 bytes stand behind a whole macro of 4520 bytes and must not reach the next
    // slot.
    std::string longFile = ImageOf(TypingMacro(u"long", kSlotA, 6)) + std::string(3000, '\x7F');
    folder.WriteFile(L"Backup\\long", longFile);
    folder.WriteFile(L"Backup\\lib.amcp",
                     ListFileBytes(u"[macro list]\r\nmacro_01=short\r\nmacro_02=long\r\n"));
    EXPECT_TRUE(library.Load(folder.Path() + L"Backup\\lib.amcp"));
    ASSERT_EQ(names.items, (Names{u"short", u"long"}));
    std::string expectedShort(4520, '\0');
    expectedShort.replace(0, 100, shortFile);
    EXPECT_EQ(ImageOf(data->workingMacroSet[0]), expectedShort);
    EXPECT_EQ(ImageOf(data->workingMacroSet[1]), longFile.substr(0, 4520));
}

TEST_F(MacroLibraryTest, AnImportStopsAddingAtAWholeSet) {
    Names full;
    // Fifteen names leave a single slot free. P takes it, and Q and R are counted as left out,
    // while the load itself still succeeds.
    for (int i = 0; i < 15; ++i) full.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    WorkingSetOf(full);
    const std::string before = ImageOf(data->workingMacroSet[0]);
    WriteLibrary(L"Backup\\", L"lib.amcp", {u"P", u"Q", u"R"});
    EXPECT_TRUE(library.Load(folder.Path() + L"Backup\\lib.amcp"));
    EXPECT_EQ(names.Count(), 16);
    EXPECT_EQ(names.items.back(), u"P");
    EXPECT_EQ(library.MacrosLeftOutByLastLoad(), 2);
    EXPECT_EQ(TextOf(data->workingMacroSet[15].name), u"P");
    EXPECT_EQ(ImageOf(data->workingMacroSet[0]), before);
}

TEST_F(MacroLibraryTest, NamesInEveryLanguageSurviveASaveAndAnImport) {
    // Windows drops blanks and a pair of quotes around a value when it reads a list, so the last
    // two names survive only if the written line protects them.
    const Names languages = {u"Rapid fire",  u"連發射擊",  u"连发射击",       u"Übergröße", u"マクロ連打",
                             u"매크로 연사", u"Макрос Ёж", u" leading blank", u"'quoted'"};
    WorkingSetOf(languages);
    ASSERT_TRUE(library.Save(folder.Path() + L"Backup\\lib.amcp"));

    // The platform's own reader sees the same names.
    for (std::size_t i = 0; i < languages.size(); ++i) {
        wchar_t value[260] = {};
        const std::wstring key = L"macro_0" + std::to_wstring(i + 1);
        // The key is built with one digit, which suffices for these nine names. The buffer of 260
        // units has room for a name of 259 and its terminator.
        GetPrivateProfileStringW(L"macro list", key.c_str(), L"", value, 260,
                                 (folder.Path() + L"Backup\\lib.amcp").c_str());
        EXPECT_EQ(Utf16Of(value), languages[i]);
    }

    // Names still in the combo would count as duplicates, and the import would put asterisks
    // before them.
    names.items.clear();
    ASSERT_TRUE(library.Load(folder.Path() + L"Backup\\lib.amcp"));
    EXPECT_EQ(names.items, languages);
    for (std::size_t g = 0; g < languages.size(); ++g)
        EXPECT_EQ(TextOf(data->workingMacroSet[g].name), languages[g]);
}

TEST_F(MacroLibraryTest, ListsWrittenInTheAnsiCodePageStillImport) {
    folder.WriteFile(L"Backup\\A", ImageOf(TypingMacro(u"A", kSlotA, 2)));
    // These bytes go out without ListFileBytes, so they have no mark, and the list must be read as
    // ANSI text.
    folder.WriteFile(L"Backup\\old.amcp", "[macro list]\r\nmacro_01=A\r\nmacro_selected=01\r\n");
    EXPECT_TRUE(library.Load(folder.Path() + L"Backup\\old.amcp"));
    EXPECT_EQ(names.items, (Names{u"A"}));
}

TEST_F(MacroLibraryTest, WriteMacroFileWritesOneSlot) {
    WorkingSetOf({u"A", u"B"});
    EXPECT_TRUE(library.WriteMacroFile(folder.Path() + L"Backup\\one", 1));
    EXPECT_EQ(folder.ReadFile(L"Backup\\one"), ImageOf(data->workingMacroSet[1]));
    // The slots run from 0 to 15, so 16 is refused although the folder exists; in the next line
    // the slot is good and the folder is missing.
    EXPECT_FALSE(library.WriteMacroFile(folder.Path() + L"Backup\\bad", 16));
    EXPECT_FALSE(library.WriteMacroFile(folder.Path() + L"Nowhere\\one", 0));
}

TEST_F(MacroLibraryTest, ReadMacroFileResults) {
    folder.WriteFile(L"Backup\\empty", "");
    folder.WriteFile(L"Backup\\A", ImageOf(TypingMacro(u"A", kSlotA, 2)));
    EXPECT_EQ(library.ReadMacroFile(folder.Path() + L"Backup\\missing"), MacroFileRead::kCannotOpen);
    // A folder counts as a file that cannot be opened, which is kept apart from a file that opens
    // but has no bytes.
    EXPECT_EQ(library.ReadMacroFile(folder.Path() + L"Backup"), MacroFileRead::kCannotOpen);
    EXPECT_EQ(library.ReadMacroFile(folder.Path() + L"Backup\\empty"), MacroFileRead::kEmpty);
    EXPECT_EQ(library.ReadMacroFile(folder.Path() + L"Backup\\A"), MacroFileRead::kAdded);
    EXPECT_EQ(names.items, (Names{u"A"}));
}

TEST_F(MacroLibraryTest, DeletingAMacroFileRemovesOnlyAFileTheLibraryWouldWrite) {
    folder.WriteFile(L"profile\\Gone", "macro");
    const std::wstring programFiles[] = {L"Macros", L"AllProfile", L"profile1.oxp", L"ProfileMacro02"};
    for (const std::wstring& file : programFiles) folder.WriteFile(L"profile\\" + file, "kept");
    library.DeleteMacroFile(u"Gone");
    // Names of the program's own files are passed over whatever their case, and so are a path that
    // leaves the folder and an empty name. These are the names a save refuses, so nothing is
    // deleted that the library could not have written.
    for (const char16_t* name : {u"Macros", u"allprofile", u"Profile1.oxp", u"ProfileMacro02", u"..\\x", u""})
        library.DeleteMacroFile(name);
    EXPECT_FALSE(folder.Exists(L"profile\\Gone"));
    for (const std::wstring& file : programFiles) EXPECT_TRUE(folder.Exists(L"profile\\" + file)) << file;
}

}  // namespace
}  // namespace corvane
