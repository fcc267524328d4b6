// What every skinned window of the program does when it is created: it
// drops the system frame and lets its own paint manager draw a layout.
#pragma once

#include <windows.h>

#include "corvane_kit/notify.h"
#include "corvane_kit/paint_manager.h"

namespace corvane {

// No caption and no borders; children and siblings are clipped.
void MakeFrameless(HWND window);

// Sets manager up on window with the layout (nothing is attached when the
// layout cannot be built), the notifier and, when given, the filter that
// sees the window's messages first; the corners are rounded by corner.
void AttachSkinnedLayout(CPaintManagerUI& manager, HWND window, UINT layout, INotifyUI& notifier,
                         IMessageFilterUI* filter, int corner);

}  // namespace corvane
