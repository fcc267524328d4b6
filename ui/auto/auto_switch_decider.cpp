/*
 * Holds at most one pending decision, as a due time. A new front or new rules set it again, and
 * Decide uses it up once it is due, comparing the keyboard's profile then with the one noted at
 * the change.
 */
#include "ui/auto/auto_switch_decider.h"

namespace corvane {

void AutoSwitchDecider::OnFront(const FrontProgram& front, uint64_t now, uint8_t currentProfile) {
    if (front_ && SameFront(*front_, front)) return;
    front_ = front;
    // Going from a decided program A to B and back within the 300 ms drops B's decision and starts
    // none for A.
    due_.reset();
    if (front.own) return;
    if (decided_ && SameProgram(*decided_, front.imagePath)) return;
    Pend(now, currentProfile);
}

void AutoSwitchDecider::OnRulesChanged(uint64_t now, uint8_t currentProfile) {
    decided_.reset();
    due_.reset();
    if (front_ && !front_->own) Pend(now, currentProfile);
}

std::optional<uint8_t> AutoSwitchDecider::Decide(uint64_t now, const AutoProfileRules& rules,
                                                 uint8_t currentProfile, bool blocked) {
    if (!due_ || now < *due_ || !front_) return std::nullopt;
    due_.reset();
    if (blocked) return std::nullopt;
    decided_ = front_->imagePath;
    if (currentProfile != profileWhenChanged_) return std::nullopt;
    const std::optional<uint8_t> wanted = ProfileForProgram(rules, front_->imagePath);
    if (!wanted || *wanted == currentProfile) return std::nullopt;
    return wanted;
}

void AutoSwitchDecider::Pend(uint64_t now, uint8_t currentProfile) {
    due_ = now + kAutoSwitchSettleMs;
    profileWhenChanged_ = currentProfile;
}

}  // namespace corvane
