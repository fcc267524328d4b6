// Choosing a program for a launch-program key: the platform's file-open
// dialog behind one small seam, so that tests see what the program asked for
// and answer it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace corvane {

class ProgramFileDialog {
  public:
    virtual ~ProgramFileDialog() = default;
    // The full path of an existing file the user chose; none on cancel.
    virtual std::optional<std::wstring> ChooseProgram(HWND owner) = 0;
};

// The common file-open dialog: filter "All files(*.*)", the file must exist.
class Win32ProgramFileDialog final : public ProgramFileDialog {
  public:
    std::optional<std::wstring> ChooseProgram(HWND owner) override;
};

}  // namespace corvane
