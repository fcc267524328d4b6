#pragma once
// What the files of the paint manager share: the live managers of the process,
// the message posted notifications travel in, and the fonts of a window.
#include <windows.h>

#include <map>
#include <vector>

#include "corvane_kit/paint_manager.h"
#include "win/scoped_win.h"

namespace kit {

// Every live paint manager, for skin reloads and for finding the window of a native child.
std::vector<CPaintManagerUI*>& LiveManagers();

// Posted notifications travel in this message; registered so no window's own numbers clash.
UINT PostedNotifyMessage();

}  // namespace kit

// A font of the window with the styled variants made from it on demand.
struct CPaintManagerUI::FontEntry {
    int id = -1;
    TFontInfo info;
    win::Font font;
    std::map<int, win::Font> styled;
    win::Font native;
    int nativeDpi = 0;

    FontEntry(int fontId, TFontInfo fontInfo);
    HFONT Styled(bool bold, bool underline, bool italic);
};
