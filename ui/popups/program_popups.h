// Closing the program's own popups as a group (when the keyboard's data
// are read again, every answer they could give would be stale).
#pragma once

namespace corvane {

// Closes every popup window of this thread (the program's windows all live
// on its main thread), whatever its kind: confirmations, macro popups, the
// key and play-option popups, the context menu and the parts window. Other
// programs' windows, of whatever class, are never touched. The popups close
// without an answer; the popup-open flag is cleared.
void CloseProgramPopups();

}  // namespace corvane
