// Host services for tests: notices and sleeps are recorded, nothing is shown.
#pragma once

#include <string>
#include <vector>

#include "model/device_library.h"
#include "model/host_services.h"

namespace corvane::test {

// The strings are copies, so a record stays valid after the caller's text is gone. Initialisers
// may stop early: {text, caption, false} leaves owned at false.
struct RecordedNotice {
    std::wstring text;
    std::wstring caption;
    bool information = false;
    bool owned = false;  // owned by the main window
};

class RecordingHostServices final : public HostServices {
  public:
    void ShowNotice(const wchar_t* text, const wchar_t* caption) override {
        notices.push_back({text, caption, false});
    }
    void ShowInformationNotice(const wchar_t* text, const wchar_t* caption) override {
        notices.push_back({text, caption, true});
    }
    void ShowOwnedNotice(const wchar_t* text, const wchar_t* caption) override {
        notices.push_back({text, caption, false, true});
    }
    // Questions go to their own list, so a test can count notices apart from them. The answer is
    // whatever answerYes holds at the time of the call.
    bool AskYesNo(const wchar_t* text, const wchar_t* caption) override {
        questions.push_back({text, caption, false, true});
        return answerYes;
    }
    // Returns at once, so code that waits runs without delay.
    void SleepMilliseconds(uint32_t ms) override { sleeps.push_back(ms); }

    std::vector<RecordedNotice> notices;
    std::vector<RecordedNotice> questions;
    bool answerYes = true;
    std::vector<uint32_t> sleeps;
};

}  // namespace corvane::test
