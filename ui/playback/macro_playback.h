// The macro test playback: mr_play_btn empties the step list and replays
// the current macro in it, each row appearing when its step comes, each
// delay taking as long as it says. Nothing is sent to the system or the
// keyboard. The replay runs on a thread of its own (ReplayRun) that posts
// the rows; they are added here, on the main thread.
//
// The frame hands it, on the main thread:
//   kReplayRowMessage    OnRow
//   kReplayEndedMessage  OnEnded
//   the macro page's changes of the step list, and the window's end: End
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "ui/frame/main_frame.h"
#include "ui/frame/notification_routes.h"
#include "ui/playback/replay_run.h"
#include "win/scoped_win.h"

namespace corvane {

class MacroPage;

class MacroPlayback {
  public:
    MacroPlayback(MainFrame& frame, MacroPage& page) : frame_(frame), page_(page) {}
    ~MacroPlayback() { End(); }
    MacroPlayback(const MacroPlayback&) = delete;
    MacroPlayback& operator=(const MacroPlayback&) = delete;

    void AddRoutes(NotificationRoutes& routes);
    // How replays pause; the system's timed wait by default. Taken by the
    // next replay.
    void SetWait(ReplayWait& wait) { wait_ = &wait; }
    // Ends a running replay at once: its thread is joined (bounded wait)
    // and its rows still on their way are dropped. True when one was
    // running, so that the step list shows only part of its macro.
    bool End();
    // From the start until the last row has been added or the replay ended.
    bool Running() const { return run_ != nullptr; }
    void OnRow(WPARAM number, LPARAM step);
    void OnEnded(WPARAM number);

  private:
    void Start();

    MainFrame& frame_;
    MacroPage& page_;
    // What a replay's delays wait on: signalled, it ends the delay at once.
    win::Handle wake_{CreateEventW(nullptr, TRUE, TRUE, nullptr)};
    ReplayWait* wait_ = &SystemReplayWait();
    std::shared_ptr<ReplayRun> run_;
    uint32_t lastNumber_ = 0;
};

}  // namespace corvane
