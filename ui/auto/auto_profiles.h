// Automatic profiles: the keyboard switches to the profile the rules give
// the program in front, through the key page's Show profile, 300 ms after
// the front last changed. The rules come from the automatic profiles file,
// read at start and again whenever the profile folder changes (kbctl, an
// editor), and from the window that edits them (tray menu). With no rule,
// no default or switching off, nothing is watched.
//
// The frame hands it, on the main thread:
//   window-init                     Start
//   kProfileFolderChangedMessage    OnProfileFolderChanged
//   timer kAutoProfileSettleTimer   OnSettleTimer
//   timer kForegroundCheckTimer     OnCheckTimer
//   tray command 1246               OpenWindow
//   shutdown                        Stop
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/auto_profile_rules.h"
#include "ui/auto/auto_profiles_wnd.h"
#include "ui/auto/auto_switch_decider.h"
#include "ui/auto/folder_change_watcher.h"
#include "ui/auto/foreground_watcher.h"
#include "ui/frame/main_frame.h"

namespace corvane {

class KeyPage;

class AutoProfiles final : private AutoProfileEditor {
  public:
    // Milliseconds of a steady clock.
    using Clock = std::function<uint64_t()>;

    AutoProfiles(MainFrame& frame, KeyPage& keys);
    AutoProfiles(const AutoProfiles&) = delete;
    AutoProfiles& operator=(const AutoProfiles&) = delete;

    // Reads the rules (a damaged file is kept aside: no rules), watches the
    // profile folder and, when the rules want it, the front.
    void Start();
    void Stop();

    void OnProfileFolderChanged();
    void OnSettleTimer();
    void OnCheckTimer() { front_.OnCheckTimer(); }
    // What the settling is timed with; the system's tick count by default.
    // Tests give one they move themselves.
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // The rules window, unless it is open already.
    void OpenWindow();

    const AutoProfileRules& Rules() const override { return rules_; }
    bool ChangeRules(const AutoProfileRules& rules) override;
    // Whether the front is watched now, and by which of the platform's means.
    bool WatchingFront() const { return front_.Watching(); }
    ForegroundSource FrontSource() const { return front_.Source(); }
    // The open rules window, or null.
    CAutoProfilesWnd* Window() const { return window_; }
    // What the program takes to be in front; none while the front is not watched.
    const std::optional<FrontProgram>& Front() const { return decider_.Front(); }
    // How many settled fronts were decided (switched or not) since the start.
    uint32_t DecisionsMade() const { return decisions_; }
    // Whether a front waits for its decision.
    bool DecisionPending() const { return decider_.DueAt().has_value(); }

  private:
    std::optional<std::u16string> ChooseProgram(HWND owner) override;
    uint8_t CurrentProfile() const override;

    std::wstring FilePath() const;
    // Takes the rules and starts or stops watching as they want.
    void Use(const AutoProfileRules& rules);
    void OnFront(const FrontProgram& front);
    void ArmSettleTimer();
    bool SwitchingBlocked();

    MainFrame& frame_;
    KeyPage& keys_;
    AutoProfileRules rules_;
    AutoSwitchDecider decider_;
    ForegroundWatcher front_;
    FolderChangeWatcher folder_;
    CAutoProfilesWnd* window_ = nullptr;
    Clock clock_ = [] { return GetTickCount64(); };
    uint32_t decisions_ = 0;
    bool started_ = false;
};

}  // namespace corvane
