// The parts screen: opens the parts window beside the main window from
// `ox_part_btn`, keeps it docked as the main window moves and shown only on
// the key page, keeps the parts' assignments, and shows a part's assignment
// in the key information panel when it is pointed at. The assignments are
// kept in the program's files ("profile\Parts") and read at window-init.
//
// The frame hands it, on the main thread:
//   notifications               its rows (AddRoutes)
//   WM_MOVE, WM_WINDOWPOSCHANGED FollowMainWindow
//   a tab change                OnTabChanged
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "ui/frame/main_frame.h"
#include "ui/frame/key_information_panel.h"
#include "ui/frame/notification_routes.h"
#include "ui/frame/screen_event.h"
#include "ui/parts/part_assignment.h"

namespace corvane {

class COX_PartWnd;

class PartsScreen {
  public:
    explicit PartsScreen(MainFrame& frame) : frame_(frame) {}
    PartsScreen(const PartsScreen&) = delete;
    PartsScreen& operator=(const PartsScreen&) = delete;

    // The mouse is on a part of the module: what the key information panel says of it.
    ScreenEvent<const KeyInformation&> PartPointedAt;

    void AddRoutes(NotificationRoutes& routes);
    // The assignments the program's files keep (the module holds none).
    void OnWindowInit();
    void FollowMainWindow();
    void OnTabChanged(Tab tab);

    // The open parts window, or null.
    HWND Window() const;
    const PartAssignments& Assignments() const { return assignments_; }
    PartAssignments& Assignments() { return assignments_; }
    // The part the last part click named; its assignment comes with the play-option answer, and
    // stays until the next part click.
    std::optional<int> PendingPart() const { return pendingPart_; }

  private:
    void Open(CControlUI* anchor);
    void OnHidden();
    void OnPartClicked(int part, CControlUI* anchor);
    // The play-option popup's answer for the pending part.
    void AssignPendingPart();
    void ShowPartInformation(LPARAM part);
    // Keeps the assignments in the program's files; a failure is told.
    void SaveAssignments();

    MainFrame& frame_;
    COX_PartWnd* window_ = nullptr;
    // Where the parts window sits against the main window's origin.
    POINT dockOffset_{};
    std::optional<int> pendingPart_;
    PartAssignments assignments_;
};

}  // namespace corvane
