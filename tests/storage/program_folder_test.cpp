/*
 * Checks how the program's folder is split from a path and how a chain of folders is created,
 * using real folders under a temporary one.
 */
#include "storage/program_folder.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace corvane {
namespace {

using test::TempFolder;

TEST(ProgramFolder, FolderKeepsTheTrailingBackslash) {
    EXPECT_EQ(FolderOfPath(L"C:\\Program Files\\Orvex\\CorvaneSE.exe"), L"C:\\Program Files\\Orvex\\");
    // A bare file name has no folder part, so the result is empty and not a lone backslash.
    EXPECT_EQ(FolderOfPath(L"CorvaneSE.exe"), L"");
    const std::wstring folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'\\');
}

TEST(ProgramFolder, CreateFolderPathMakesEveryMissingLevel) {
    TempFolder temp;
    const std::wstring deep = temp.Path() + L"a\\b\\profile";
    EXPECT_TRUE(CreateFolderPath(deep));
    EXPECT_TRUE(temp.Exists(L"a\\b\\profile"));
    // Existing folders are left alone.
    EXPECT_TRUE(CreateFolderPath(deep));
    EXPECT_TRUE(CreateFolderPath(temp.Path() + L"a"));
}

TEST(ProgramFolder, CreateFolderPathFailsWhereAFileIsInTheWay) {
    TempFolder temp;
    // A file with the name of a needed folder level: the level below it cannot be created, and the
    // call must report that.
    temp.WriteFile(L"blocked", "x");
    EXPECT_FALSE(CreateFolderPath(temp.Path() + L"blocked\\profile"));
}

}  // namespace
}  // namespace corvane
