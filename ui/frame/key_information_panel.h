// The key information panel under the key map: a text and three icon labels
// (the main icon, the icon on its left and the arrow). It tells about the
// key under the mouse on the key page and about the part under the mouse in
// the parts window; this is the one place that writes its controls.
#pragma once

#include <optional>
#include <string>

#include "ui/frame/main_frame.h"

namespace corvane {

// What the panel says: a text and the "bkimage" of each icon label; an icon
// left empty keeps what the label shows.
struct KeyInformation {
    std::wstring text;
    std::optional<std::wstring> mainIcon;
    std::optional<std::wstring> extraIcon;
    std::optional<std::wstring> arrow;
};

// The pictures of an empty panel.
inline constexpr const wchar_t* kNoMainIcon = L"file='' mask='0xffffffff' ";
inline constexpr const wchar_t* kNoIcon = L"file='' mask='0xff000000' ";

class KeyInformationPanel {
  public:
    explicit KeyInformationPanel(MainFrame& frame) : frame_(frame) {}

    // At window-init: no icon until something is described.
    void OnWindowInit();
    void Show(const KeyInformation& information);
    void Clear();

  private:
    CControlUI* Find(const wchar_t* name) const { return frame_.Kit().FindControl(name); }

    MainFrame& frame_;
};

}  // namespace corvane
