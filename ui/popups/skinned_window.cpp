/*
 * Prepares a new window for skinning: one helper strips the caption, the other lets a paint
 * manager draw the layout.
 */
#include "ui/popups/skinned_window.h"

#include "corvane_kit/builder.h"
#include "corvane_kit/control.h"

namespace corvane {

void MakeFrameless(HWND window) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    // The frame follows the new style only after a SetWindowPos with SWP_FRAMECHANGED, which the
    // caller has to make.
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~WS_CAPTION) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

void AttachSkinnedLayout(CPaintManagerUI& manager, HWND window, UINT layout, INotifyUI& notifier,
                         IMessageFilterUI* filter, int corner) {
    manager.Init(window);
    if (filter != nullptr) manager.AddPreMessageFilter(filter);
    CDialogBuilder builder;
    if (CControlUI* root = builder.Create(layout, nullptr, &manager)) manager.AttachDialog(root);
    manager.AddNotifier(&notifier);
    manager.SetRoundCorner(corner, corner);
}

}  // namespace corvane
