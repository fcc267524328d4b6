// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <windows.h>

#include <shellapi.h>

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
    ~TempFolder() {
        std::wstring from = path_.substr(0, path_.size() - 1);
        from.push_back(L'\0');  // the operation takes a double-terminated list
        SHFILEOPSTRUCTW op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NO_UI;
        SHFileOperationW(&op);
    }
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

  private:
    std::wstring path_;
};

}  // namespace corvane::test
