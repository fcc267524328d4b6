// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace corvane::test {

class TempFolder {
  public:
    TempFolder() {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        static unsigned counter = 0;
        path_ = std::wstring(base) + L"corvane-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter) + L"\\";
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() { RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with a trailing backslash.
    const std::wstring& Path() const { return path_; }

    void WriteFile(const std::wstring& relative, const std::string& bytes) const {
        std::ofstream(std::filesystem::path(path_ + relative), std::ios::binary) << bytes;
    }

    std::string ReadFile(const std::wstring& relative) const {
        std::ifstream in(std::filesystem::path(path_ + relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool Exists(const std::wstring& relative) const {
        return GetFileAttributesW((path_ + relative).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // A folder below this one whose full path, with its trailing backslash,
    // is length characters long (nested, as one name holds 255 at most).
    std::wstring FolderOfLength(std::size_t length) const {
        std::wstring folder = path_;
        while (folder.size() + 1 < length) {
            std::size_t take =
                std::min<std::size_t>(length - folder.size(), 101);  // a name and its backslash
            if (length - folder.size() - take == 1) --take;
            folder += std::wstring(take - 1, L'd') + L"\\";
            CreateDirectoryW(folder.c_str(), nullptr);
        }
        return folder;
    }

  private:
    // Removes folder (with its trailing backslash) and everything in it, long
    // paths included: Wine's shell file operation, given a tree with paths
    // past MAX_PATH, empties the current folder instead.
    static void RemoveTree(const std::wstring& folder) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring path = folder + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(path + L"\\");
                } else {
                    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW(path.c_str());
                }
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(folder.c_str());
    }

    std::wstring path_;
};

}  // namespace corvane::test
