// When the program in front asks for a profile: 300 ms after the front
// last changed, for the program then in front, once per change. The user's
// own choice wins: a profile chosen by hand while the change settles, or
// at any time after, holds until another program comes to the front. The
// program's own windows are no program of the rules: they neither switch
// nor count as a change, so coming back from them to the program that was
// in front changes nothing. Times are milliseconds of one steady clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/auto_profile_rules.h"
#include "ui/auto/front_program.h"

namespace corvane {

inline constexpr uint64_t kAutoSwitchSettleMs = 300;

class AutoSwitchDecider {
  public:
    // Called for whatever came to the front; repeats of the program already
    // in front change nothing. currentProfile is the keyboard's now.
    void OnFront(const FrontProgram& front, uint64_t now, uint8_t currentProfile);

    // The rules changed: the program in front is decided anew, as if it had
    // just come to the front.
    void OnRulesChanged(uint64_t now, uint8_t currentProfile);

    // What was last reported in front; none before the first report.
    const std::optional<FrontProgram>& Front() const { return front_; }

    // When the pending decision is due; none while nothing is pending.
    std::optional<uint64_t> DueAt() const { return due_; }

    // The profile to show now: only once the pending decision is due, only
    // when nothing blocks switching (blocked drops the decision, and the
    // program is decided again when it next comes to the front), when no
    // profile was chosen since the change, and when the program's profile
    // is not the current one already.
    std::optional<uint8_t> Decide(uint64_t now, const AutoProfileRules& rules, uint8_t currentProfile,
                                  bool blocked);

    // Forgets everything (watching stopped).
    void Reset() { *this = AutoSwitchDecider(); }

  private:
    void Pend(uint64_t now, uint8_t currentProfile);

    std::optional<FrontProgram> front_;
    // The program last decided for; coming back to it decides nothing.
    std::optional<std::u16string> decided_;
    std::optional<uint64_t> due_;
    uint8_t profileWhenChanged_ = 0;
};

}  // namespace corvane
