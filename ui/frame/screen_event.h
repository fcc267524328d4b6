// What a screen tells the window happened, in the screen's own words (a
// write that lost the link, a setup button chosen). The screen raises it
// and knows nothing of who answers; the window's host gives each event its
// one answer, in one place. An event nobody answers is raised into nothing.
#pragma once

#include <functional>
#include <utility>

namespace corvane {

template <typename... Args>
class ScreenEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // The host's answer; a second call replaces the first.
    void Answer(Handler answer) { answer_ = std::move(answer); }
    void Raise(Args... args) const {
        if (answer_) answer_(args...);
    }

  private:
    Handler answer_;
};

}  // namespace corvane
