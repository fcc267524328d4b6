// Every file under a folder by its path relative to the folder, with its
// bytes: what a test compares to see that a folder stayed as it was.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace corvane::test {

using FolderContents = std::map<std::wstring, std::string>;

inline FolderContents ContentsOf(const std::wstring& folder) {
    FolderContents contents;
    std::error_code error;
    const std::filesystem::path root(folder);
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        contents[std::filesystem::relative(it->path(), root).wstring()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return contents;
}

}  // namespace corvane::test
