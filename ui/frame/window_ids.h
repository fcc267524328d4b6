// The main window's own window messages, timers and commands, in one place
// so that a new one cannot take a number that is already in use.
#pragma once

#include <windows.h>

namespace corvane {

// Window messages.
// A second instance asks the running one to show its window.
inline constexpr UINT kShowWindowMessage = WM_USER + 103;  // 1127
// The tray icon's mouse messages (wParam: the icon id) and the program's own
// requests for the profile display and the pulled-out balloon (wParam 1).
inline constexpr UINT kTrayMessageId = WM_USER + 105;  // 1129
// The special-key listener hands a report to the main thread (wParam: the packed report).
inline constexpr UINT kSpecialKeyReportMessage = WM_USER + 110;  // 1134
// The test playback hands a row to the main thread (wParam: the replay's
// number, lParam: the step's index in the replayed macro).
inline constexpr UINT kReplayRowMessage = WM_USER + 111;  // 1135
// The test playback's thread has left its loop (wParam: the replay's number).
inline constexpr UINT kReplayEndedMessage = WM_USER + 112;  // 1136
// Something changed in the profile folder, where the automatic profiles file lives.
inline constexpr UINT kProfileFolderChangedMessage = WM_USER + 115;  // 1139
// A write to the keyboard has ended on its thread.
inline constexpr UINT kKeyboardWriteDoneMessage = WM_USER + 116;  // 1140
// A write to the keyboard starts one of the keyboard's pauses (wParam: its milliseconds).
inline constexpr UINT kKeyboardWaitMessage = WM_USER + 117;  // 1141

// Timers.
// Tells a single from a double click on the tray icon.
inline constexpr UINT_PTR kTrayClickTimer = 12;
// Blinks the record button while a macro is being recorded.
inline constexpr UINT_PTR kRecordButtonTimer = 14;
// Clears the restore-default option a second after it was chosen.
inline constexpr UINT_PTR kRestoreDefaultTimer = 17;
// Each tick tries once more whether a keyboard that arrived answers.
inline constexpr UINT_PTR kConfirmKeyboardTimer = 18;
// The program in front has stayed long enough for its automatic profile.
inline constexpr UINT_PTR kAutoProfileSettleTimer = 20;
// Looks at the window in front where the platform does not tell.
inline constexpr UINT_PTR kForegroundCheckTimer = 21;
// Adds the tray icon once, right after the start: timers come after paints,
// so the window shows first (the notification area takes tens of
// milliseconds to answer), and the icon comes even if the window never paints.
inline constexpr UINT_PTR kAddTrayIconTimer = 22;
// Opens, then moves, the progress of a write to the keyboard that lasts.
inline constexpr UINT_PTR kWriteProgressTimer = 23;
// Tells what a read-back found while the window was hidden, once the window
// it belongs to is on the screen.
inline constexpr UINT_PTR kHeldNoticesTimer = 24;

// Commands of the tray menu.
inline constexpr UINT kShowWindowCommand = 1225;
// 1226..1244 are the profile items; the first four name the keyboard's profiles.
inline constexpr UINT kFirstProfileCommand = 1226;
inline constexpr UINT kLastProfileCommand = 1244;
inline constexpr UINT kCloseProgramCommand = 1245;
// Opens the window of the automatic profiles.
inline constexpr UINT kAutoProfilesCommand = 1246;
// Switches automatic profiles on or off.
inline constexpr UINT kAutoSwitchingCommand = 1247;
// Starts or stops starting with Windows.
inline constexpr UINT kStartWithWindowsCommand = 1248;
// Puts the current profile back as it was before its last save.
inline constexpr UINT kUndoLastSaveCommand = 1249;
// Write the whole setup into one file, and read one back.
inline constexpr UINT kExportSetupCommand = 1250;
inline constexpr UINT kImportSetupCommand = 1251;

}  // namespace corvane
