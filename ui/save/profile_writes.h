// The profile writes of the window: SAVE and DEFAULT of a profile, and the
// save of every profile with changes before the program closes. Each write
// runs on the writer's thread with a copy of the configuration data, so the
// window repaints meanwhile; its controls wait (the window state says a
// write runs) and a write longer than half a second shows its progress.
// When it ends, on the window's thread, an applied profile is taken into the
// window's data and marked as on the keyboard; one that did not reach the
// keyboard is told in words (what did not happen, what is kept), and the
// link is asked to reopen. It also keeps which profiles have changes that
// are not on the keyboard, and which could not be read from it.
//
// The frame hands it, on the main thread:
//   kKeyboardWriteDoneMessage    OnWriteDone
//   kKeyboardWaitMessage         OnWaitStarted (posted by the write)
//   timer kWriteProgressTimer    OnProgressTimer
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/frame/main_frame.h"
#include "ui/frame/screen_event.h"
#include "ui/save/keyboard_writer.h"
#include "ui/save/unsaved_profiles.h"
#include "ui/texts/keyboard_write_texts.h"

namespace corvane {

class CWriteProgressWnd;
struct WriteJob;

class ProfileWrites {
  public:
    explicit ProfileWrites(MainFrame& frame);
    ~ProfileWrites();

    // A write did not reach the keyboard: the link is to open again.
    ScreenEvent<> LinkFailed;
    // A write has ended and its outcome is taken in; the keyboard is free.
    ScreenEvent<> WriteEnded;

    // done(applied) runs on the main thread when the write has ended (also
    // when it could not start). Nothing starts while a write runs.
    using Done = std::function<void(bool applied)>;
    void Save(int profile, Done done = {});
    // The profile's record all zero and the default settings, applied; the
    // window's profile changes only when the keyboard took it.
    void Reset(int profile, Done done = {});
    // Saves every profile with changes, one after another; done(true) once
    // all reached the keyboard, done(false) at the first that did not.
    void SaveUnsaved(Done done);
    bool Running() const { return writer_.Running(); }
    // Runs other work with the keyboard on the writer's thread, with the
    // same waiting controls and progress (titled by title); done runs on the
    // main thread when it has ended. False when it could not start.
    [[nodiscard]] bool RunOnWriter(WriteText title, std::function<void()> work, std::function<void()> done);
    // While set, the window's thread talks with the keyboard itself: the
    // start's read-back runs there before the first paint, and the short
    // talk that follows from it (the switch to the profile on show) needs no
    // thread made for it (under Wine a thread keeps about 1 MB).
    void SetTalkOnWindowThread(bool on) { talkOnWindowThread_ = on; }
    bool TalksOnWindowThread() const { return talkOnWindowThread_; }

    void OnWriteDone();
    void OnWaitStarted(uint32_t milliseconds);
    void OnProgressTimer();
    // Bounded wait for a write that still runs.
    void Stop();
    // How long a write waits while another program writes to the keyboard.
    void SetWritersTurnWait(uint32_t milliseconds) { turnWaitMs_ = milliseconds; }

    // Which profiles have changes not on the keyboard (bit p for profile p).
    uint8_t UnsavedMask() const { return unsaved_.Mask(); }
    // Profile p as the keyboard last held it, put into `into`; false when unknown.
    [[nodiscard]] bool OnKeyboardRecord(int profile, ProfileRecord& into) const {
        return unsaved_.OnKeyboardRecord(profile, into);
    }
    // Compares the current profile as the window shows it with the keyboard's.
    void UpdateUnsaved();
    // After a read-back: the profiles read are as the keyboard holds them
    // (bit p of readMask), the others could not be read.
    void OnReadBack(uint8_t readMask);
    // A profile that could not be read from this keyboard while the window
    // had nothing of it: saving it would write empty macros over the keyboard's.
    void SetUnread(uint8_t unreadMask) { unread_ = unreadMask; }

  private:
    void Run(int profile, bool reset, Done done);
    void TakeWrite(const WriteJob& job);
    void ShowOutcome(const WriteJob& job);
    void OpenProgress();
    void CloseProgress();
    const MacroSet& MacrosOf(int profile);

    MainFrame& frame_;
    KeyboardWriter writer_;
    // What the window's thread does when the running work has ended; empty while none runs.
    std::function<void()> finish_;
    WriteText title_ = WriteText::kWritingTitle;
    UnsavedProfiles unsaved_;
    uint8_t unread_ = 0;
    bool talkOnWindowThread_ = false;
    uint32_t turnWaitMs_;
    // The progress popup frees itself with its window, which the program's
    // popups can close as a group: the window tells whether it is still there.
    CWriteProgressWnd* progress_ = nullptr;
    HWND progressWindow_ = nullptr;
    ULONGLONG started_ = 0;
    ULONGLONG waitStarted_ = 0;
    uint32_t waitTotal_ = 0;
};

}  // namespace corvane
