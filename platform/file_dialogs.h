// The platform's open and save file dialogs, behind one seam so that tests
// answer them and see what the program asked for.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace corvane {

struct FileDialogRequest {
    HWND owner = nullptr;
    // Pairs of description and pattern separated by '|', ending in "||"
    // or "|" ("All files(*.*)|*.*||").
    std::wstring filter;
    // Appended by the dialog to a typed name without extension; no dot.
    std::wstring defaultExtension;
    std::wstring initialFolder;
    // Open only: the chosen file must exist.
    bool fileMustExist = false;
};

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // The chosen full path; nothing when the user cancels.
    virtual std::optional<std::wstring> ChooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<std::wstring> ChooseFileToSave(const FileDialogRequest& request) = 0;
};

class Win32FileDialogs final : public FileDialogs {
  public:
    std::optional<std::wstring> ChooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<std::wstring> ChooseFileToSave(const FileDialogRequest& request) override;
};

}  // namespace corvane
