/*
 * Checks that replacing a file either puts the whole new content in place or leaves the old file
 * as it was. PendingFile writes the bytes to a temporary file beside the target, and Commit moves
 * that file over it; a PendingFile that goes away without Commit takes its temporary file along.
 * WriteFileAtomically does the job in one call. After most steps the tests list the folder with
 * NamesIn, so that a leftover temporary file is noticed.
 */
#include "win/atomic_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/program_folder.h"
#include "tests/support/temp_folder.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

using test::TempFolder;

std::vector<uint8_t> BytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The names in folder (not recursive), "." and ".." left out.
std::vector<std::wstring> NamesIn(const std::wstring& folder) {
    // The folder must end in a backslash, because the pattern is appended directly. Subfolders are
    // listed like files, and a search that finds nothing to open gives an empty list.
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const win::FindHandle search(FindFirstFileW((folder + L"*").c_str(), &found));
    if (!search) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search.get(), &found));
    return names;
}

TEST(AtomicFile, ReplacesTheWholeFile) {
    TempFolder folder;
    // The old content is far longer than the new, so writing over it in place without cutting it
    // would leave a tail of it behind.
    folder.WriteFile(L"list", std::string(5000, 'o'));
    EXPECT_TRUE(WriteFileAtomically(folder.Path() + L"list", BytesOf("new")));
    EXPECT_EQ(folder.ReadFile(L"list"), "new");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::wstring>{L"list"});
}

TEST(AtomicFile, AWriteInterruptedBeforeTheMoveLeavesTheOldFile) {
    TempFolder folder;
    folder.WriteFile(L"profile1.oxp", "old content");
    {
        // The inner block ends without a Commit, which stands in for a write that was broken off.
        PendingFile pending(folder.Path() + L"profile1.oxp");
        ASSERT_TRUE(pending.Write(BytesOf("new content, not yet in place")));
        // The new bytes wait beside the target, on the same volume.
        EXPECT_EQ(FolderOfPath(pending.TemporaryPath()), folder.Path());
        // The target and the temporary file.
        EXPECT_EQ(NamesIn(folder.Path()).size(), 2u);
        EXPECT_EQ(folder.ReadFile(L"profile1.oxp"), "old content");
    }
    EXPECT_EQ(folder.ReadFile(L"profile1.oxp"), "old content");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::wstring>{L"profile1.oxp"});
}

TEST(AtomicFile, CommitPutsTheNewFileInPlace) {
    TempFolder folder;
    folder.WriteFile(L"Macros", "old");
    PendingFile pending(folder.Path() + L"Macros");
    ASSERT_TRUE(pending.Write(BytesOf("new")));
    EXPECT_TRUE(pending.Commit());
    EXPECT_EQ(folder.ReadFile(L"Macros"), "new");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::wstring>{L"Macros"});
    // The first Commit used up the temporary file, so there is nothing left to move.
    EXPECT_FALSE(pending.Commit());
}

TEST(AtomicFile, FailuresLeaveNothingBehind) {
    TempFolder folder;
    // No such folder.
    EXPECT_FALSE(WriteFileAtomically(folder.Path() + L"missing\\file", BytesOf("x")));
    // A folder in the way of the move.
    CreateDirectoryW((folder.Path() + L"taken").c_str(), nullptr);
    EXPECT_FALSE(WriteFileAtomically(folder.Path() + L"taken", BytesOf("x")));
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::wstring>{L"taken"});
    // A reader holding the old file without sharing it.
    folder.WriteFile(L"held", "old");
    // The share mode of 0 keeps others from opening or replacing the file until the handle is
    // closed.
    HANDLE held = CreateFileW((folder.Path() + L"held").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteFileAtomically(folder.Path() + L"held", BytesOf("new")));
    CloseHandle(held);
    EXPECT_EQ(folder.ReadFile(L"held"), "old");
    // The folder "taken" and the file "held", with no temporary file from any of the three failed
    // writes.
    EXPECT_EQ(NamesIn(folder.Path()).size(), 2u);
}

// The platform takes paths of 259 characters; a file replaced atomically
// also needs its temporary file of 11 characters to fit in its folder.
TEST(AtomicFile, PathsPastThePlatformsLimitAreRefusedAndThoseUnderItWritten) {
    TempFolder folder;
    // The file name has 12 characters, so even the shortest of these folders leads to a path of
    // 260, one past the limit.
    for (std::size_t length : {248u, 250u, 300u}) {
        const std::wstring deep = folder.FolderOfLength(length);
        ASSERT_EQ(deep.size(), length);
        EXPECT_FALSE(WriteFileAtomically(deep + L"profile1.oxp", BytesOf("x"))) << length;
        EXPECT_TRUE(NamesIn(deep).empty()) << length << ": nothing left behind";
    }
    // With 247 characters for the folder, 12 remain for the name, and the temporary file ends at
    // 258.
    const std::wstring fits = folder.FolderOfLength(248 - 1);
    const std::wstring longest = fits + std::wstring(259 - fits.size(), L'n');
    ASSERT_EQ(longest.size(), 259u);
    EXPECT_TRUE(WriteFileAtomically(longest, BytesOf("fits")));
    EXPECT_EQ(NamesIn(fits).size(), 1u);
    EXPECT_FALSE(WriteFileAtomically(longest + L"n", BytesOf("260")));
}

TEST(AtomicFile, EmptyContentMakesAnEmptyFile) {
    TempFolder folder;
    EXPECT_TRUE(WriteFileAtomically(folder.Path() + L"empty", {}));
    // Asked separately because empty content alone does not show that a file is there.
    EXPECT_TRUE(folder.Exists(L"empty"));
    EXPECT_EQ(folder.ReadFile(L"empty"), "");
}

}  // namespace
}  // namespace corvane
