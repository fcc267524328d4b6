#pragma once
// Builds a control tree from a layout (a resource of type XML by numeric id, a
// file, or a string): the Window element sets the window's size, caption,
// size box, round corners, fonts and defaults; every other element becomes a
// control, from the program's callback or the kit's own tag table.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "corvane_kit/notify.h"

class CControlUI;
class CPaintManagerUI;

struct BuildError {
    std::wstring source;  // "layout 162", a file name, or "string"
    int line = 0;
    int column = 0;
    std::wstring message;
    // "layout 162, line 12, column 5: expected '>' ..."
    std::wstring ToString() const;
};

class CDialogBuilder {
  public:
    // The layout in the resource of type XML with this id in the kit's instance module.
    CControlUI* Create(UINT resourceId, IDialogBuilderCallback* callback = nullptr,
                       CPaintManagerUI* manager = nullptr);
    CControlUI* CreateFromFile(const std::wstring& path, IDialogBuilderCallback* callback = nullptr,
                               CPaintManagerUI* manager = nullptr);
    CControlUI* CreateFromString(std::wstring_view xml, IDialogBuilderCallback* callback = nullptr,
                                 CPaintManagerUI* manager = nullptr);

    // Why the last build returned null.
    const BuildError& GetError() const { return m_error; }
    // Attributes no control knew, one text per attribute ("line 4: <Button> has no attribute 'colr'").
    const std::vector<std::wstring>& GetWarnings() const { return m_warnings; }

    // The kit's own control for a tag (case-insensitive), or null.
    static CControlUI* CreateKitControl(std::wstring_view tag);

  private:
    CControlUI* Build(std::wstring_view text, const std::wstring& source, IDialogBuilderCallback* callback,
                      CPaintManagerUI* manager);

    BuildError m_error;
    std::vector<std::wstring> m_warnings;
};
