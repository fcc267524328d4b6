/*
 * Holds a keyboard's named mutex on a keeper thread, which Take starts and GiveHeld ends through
 * give_. The keeper writes waited_ before it sets taken_, so Take reads the outcome only after
 * that event. Between calls, a non-null keeper_ means a held turn; calls_ guards it.
 */
#include "writer_turn_win32.h"

#include <cwctype>

namespace talvern {

std::wstring WriterTurnName(const std::wstring& keyboard) {
    std::wstring name = L"Local\\TalvernWriterTurn.";
    for (const wchar_t c : keyboard) {
        // Lowercased so that spellings differing in case share one mutex: "emulator.Desk 1" ends
        // the name as "emulator.desk_1".
        const bool plain = (c < 0x80 && std::iswalnum(c)) || c == L'.' || c == L'_' || c == L'-';
        name += plain ? static_cast<wchar_t>(std::towlower(c)) : L'_';
    }
    return name;
}

NamedWriterTurn::NamedWriterTurn(const std::wstring& keyboard)
    : closed_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      mutex_(CreateMutexW(nullptr, FALSE, WriterTurnName(keyboard).c_str())),
      taken_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      give_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

TurnResult NamedWriterTurn::Take(uint32_t wait_ms) {
    std::lock_guard lock(calls_);
    if (!closed_ || !mutex_ || !taken_ || !give_) return TurnResult::kFailed;
    if (WaitForSingleObject(closed_.get(), 0) == WAIT_OBJECT_0) return TurnResult::kFailed;
    if (keeper_) return TurnResult::kTaken;
    wait_ms_ = wait_ms;
    keeper_.Reset(CreateThread(nullptr, 0, &Keep, this, 0, nullptr));
    if (!keeper_) return TurnResult::kFailed;
    // The keeper's own wait is bounded by wait_ms and ended by Close.
    WaitForSingleObject(taken_.get(), INFINITE);
    if (waited_ == WAIT_OBJECT_0 || waited_ == WAIT_ABANDONED_0) return TurnResult::kTaken;
    // Without the mutex the keeper returns by itself; clearing keeper_ lets a later Take try
    // again.
    WaitForSingleObject(keeper_.get(), INFINITE);
    keeper_.Reset();
    return waited_ == WAIT_TIMEOUT ? TurnResult::kBusy : TurnResult::kFailed;
}

void NamedWriterTurn::Give() {
    std::lock_guard lock(calls_);
    GiveHeld();
}

void NamedWriterTurn::Close() {
    // Set before locking calls_, which a waiting Take holds: the other order would sit out that
    // wait.
    if (closed_) SetEvent(closed_.get());
    std::lock_guard lock(calls_);
    GiveHeld();
}

void NamedWriterTurn::GiveHeld() {
    if (!keeper_) return;
    SetEvent(give_.get());
    WaitForSingleObject(keeper_.get(), INFINITE);
    keeper_.Reset();
}

DWORD WINAPI NamedWriterTurn::Keep(void* self) {
    auto& turn = *static_cast<NamedWriterTurn*>(self);
    // The mutex is at index 0, so WAIT_OBJECT_0 and WAIT_ABANDONED_0 both mean it was acquired.
    const HANDLE waits[] = {turn.mutex_.get(), turn.closed_.get()};
    turn.waited_ = WaitForMultipleObjects(2, waits, FALSE, turn.wait_ms_);
    const bool held = turn.waited_ == WAIT_OBJECT_0 || turn.waited_ == WAIT_ABANDONED_0;
    SetEvent(turn.taken_.get());
    if (!held) return 0;
    WaitForSingleObject(turn.give_.get(), INFINITE);
    ReleaseMutex(turn.mutex_.get());
    return 0;
}

}  // namespace talvern
