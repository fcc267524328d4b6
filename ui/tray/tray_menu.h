// The tray icon's menu: show the window, one item per profile with the
// current one checked, the automatic profiles, starting with Windows, undo
// the last save, export and import of the setup, close the program. A chosen item reaches the main
// window as WM_COMMAND with its id.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/frame/window_ids.h"
#include "win/scoped_win.h"

namespace corvane {

inline constexpr int kTrayMenuProfiles = 4;

struct TrayMenuItem {
    UINT id = 0;  // 0 for a separator
    std::wstring text;
    bool checked = false;
};

// A profile's item text: the language's prefix and the profile number as
// two digits (" Talvern Profile 02").
std::wstring TrayProfileText(uint8_t language, int profile);

// The options the menu shows checked or not.
struct TrayMenuOptions {
    bool automaticProfiles = false;  // switching by the program in front is on
    bool startWithWindows = false;
};

// The items from top to bottom, in the language's texts: the show item, a
// separator, " Talvern Profile 01" to 04 (the prefix of the language and
// the profile number as two digits), a separator, the automatic profiles
// item, automatic switching and starting with Windows (each checked when
// on), a separator, undo the last save, export and import of the setup, a
// separator, the close item.
std::vector<TrayMenuItem> TrayMenuItems(uint8_t language, uint8_t currentProfile,
                                        const TrayMenuOptions& options);

// A popup menu of the items; each item carries its id also as item data.
win::Menu CreateTrayMenu(const std::vector<TrayMenuItem>& items);

// Shows a menu at a screen point for its owner until an item is chosen or
// the menu is dismissed. The seam lets tests look at the menu as shown.
using TrayMenuTracker = std::function<void(HMENU menu, POINT at, HWND owner)>;

// The system's menu tracking, with the right button.
void TrackTrayMenuWithRightButton(HMENU menu, POINT at, HWND owner);

// Builds the menu, brings the owner to the foreground, tracks the menu at
// the cursor and destroys it.
void ShowTrayMenu(HWND owner, uint8_t language, uint8_t currentProfile, const TrayMenuOptions& options,
                  const TrayMenuTracker& track = TrackTrayMenuWithRightButton);

}  // namespace corvane
