// The keyboard link: opens the keyboard when the window is first shown,
// follows its arrival and removal (and the parts module's), reads all its
// data back into the window whenever it comes, and carries out on the host
// what the keyboard's special-key reports ask for.
//
// The frame hands it, on the main thread:
//   "windowinit"                 the first one starts detection
//   WM_DEVICECHANGE              OnDeviceChange
//   kSpecialKeyReportMessage     OnSpecialKeyReport (posted by the listener)
//   timer kConfirmKeyboardTimer  OnConfirmTimer
//   the window shown again       OnWindowShown
//   timer kHeldNoticesTimer      OnHeldNoticesTimer
//   shutdown                     Stop
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/host_action.h"
#include "device/special_key_listener.h"
#include "device/special_key_report.h"
#include "model/profile_operations.h"
#include "platform/desktop_user.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/notification_routes.h"
#include "ui/link/message_loop_waits.h"

namespace corvane {

class HostShell;
class KeyPage;

class KeyboardLink {
  public:
    KeyboardLink(MainFrame& frame, KeyPage& keyPage, HostShell& shell)
        : frame_(frame), keyPage_(keyPage), shell_(&shell) {}

    // What carries out the keys' host actions; the platform's by default.
    void SetHostShell(HostShell& shell) { shell_ = &shell; }

    void AddRoutes(NotificationRoutes& routes);
    void OnDeviceChange(WPARAM event, LPARAM broadcast);
    void OnSpecialKeyReport(WPARAM packed);
    // The first picture is on the screen: the special-key channel is opened and read from
    // now on (opening it before would hold back the first paint).
    void StartListening();
    void OnConfirmTimer();
    // What a read-back found while the window was hidden is told once the
    // window is on the screen, after the message that shows it.
    void OnWindowShown();
    void OnHeldNoticesTimer();
    // Stops the listener: its pending read ends and the special-key channel is closed.
    void Stop();

    // Reads everything from the keyboard into the window: firmware label,
    // settings and options, the four profiles, the current profile shown.
    // A profile that could not be read keeps what the window had of it
    // (all of it: keys, settings and macros), and the user is told; one
    // the window never had cannot be saved until it is read. Unsaved
    // changes of a profile that was read are replaced whole, and told.
    void ReadBack();
    // The same on the writer's thread (a replug): the window keeps painting
    // and its controls wait until the data are taken in.
    void ReadBackOffThread();

    // A call to the keyboard failed: the command link is opened again as
    // an arrival opens it; when the keyboard does not answer, the window
    // shows that no keyboard is detected.
    void OnCallFailed();

  private:
    struct ReadBackJob;
    std::shared_ptr<ReadBackJob> PrepareReadBack();
    void TakeReadBack(const ReadBackJob& job);
    void StartDetection();
    void OnRemoval(bool partsModule);
    void OnArrival(bool partsModule);
    // The keyboard was missing and answers again: once it answers twice in
    // a row (up to 21 attempts 500 ms apart, on a timer so the window stays
    // alive), the popups close and everything is read again.
    void ConfirmArrival();
    void FinishArrival();
    void SetKeyboardPresent(bool present);
    void RunHostAction(const HostAction& action);
    // A key's program, unless the files that name it can be changed by
    // users without administrator rights.
    void LaunchProgram(const std::wstring& path);
    void TellWhyNotStarted(StartResult result);
    void AnswerGuiState();
    // Tells in one notice where the program's files completed the keyboard's
    // profiles and disagreed with them.
    void TellKeptWork(const ReadBackResult& result);
    // A notice of a read-back: shown now in a window on the screen, held
    // while it is hidden (a start at logon in the notification area asks
    // nothing, and a keyboard plugged in meanwhile does not pop up either).
    // owned: the message box belongs to the main window.
    void TellOfReadBack(std::wstring text, const wchar_t* caption, bool owned);

    MainFrame& frame_;
    KeyPage& keyPage_;
    HostShell* shell_;
    MessageLoopWaits waits_;
    SpecialKeyListener listener_;
    bool detectionStarted_ = false;
    bool listeningWanted_ = false;
    // Refused launches are explained once per run.
    bool toldFilesOthersCanChange_ = false;
    // Failed confirmation attempts while an arrival is being confirmed; -1 otherwise.
    int confirmFailures_ = -1;
    std::wstring keptWorkTold_;
    struct HeldNotice {
        std::wstring text;
        std::wstring caption;
        bool owned;
    };
    // Oldest first; the same notice is held once.
    std::vector<HeldNotice> heldNotices_;
    // The profiles read from the keyboard at least once (bit p for profile p).
    uint8_t everRead_ = 0;
};

}  // namespace corvane
