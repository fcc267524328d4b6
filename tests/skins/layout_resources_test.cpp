// The layouts reach the program as resources of type XML with their numeric ids, byte for byte
// the files of the layout folder.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

// Binary mode keeps line ends as they are on disk, which a comparison byte for byte needs. A file
// that cannot be opened gives an empty string.
std::string LayoutFile(int id) {
    std::ifstream file(std::string(CORVANE_LAYOUT_DIR) + "/" + std::to_string(id) + ".xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ReadLayoutResource(int id) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"XML");
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return {};
    // The length comes from the resource itself, since its bytes carry no closing zero to stop at.
    return std::string(static_cast<const char*>(bytes), SizeofResource(nullptr, found));
}

class LayoutResource : public testing::TestWithParam<int> {};

TEST_P(LayoutResource, HoldsTheLayoutFile) {
    const std::string file = LayoutFile(GetParam());
    // Without this check a missing file and a missing resource would both be empty and compare as
    // equal.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(ReadLayoutResource(GetParam()), file);
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, LayoutResource,
                         testing::Values(148, 153, 154, 155, 156, 157, 158, 160, 162, 163, 164, 165, 166,
                                         167));

// 161 lies within the range of the layout ids but is not one of them.
TEST(LayoutResources, UnknownIdIsNotFound) {
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(161), L"XML"), nullptr);
}

}  // namespace
