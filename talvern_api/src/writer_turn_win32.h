// The writers' turn of one keyboard on Windows: a named mutex shared by
// every process that writes to the keyboard. A mutex belongs to the thread
// that took it, while an apply may be written from several threads: the
// mutex is held by a keeper thread of its own for as long as the turn is
// held. A writer that dies leaves the mutex abandoned, which the next
// writer takes as free (the keyboard drops what a closed link staged).
#pragma once

#include <windows.h>

#include <mutex>
#include <string>

#include "win/scoped_win.h"
#include "writer_turn.h"

namespace talvern {

class NamedWriterTurn final : public WriterTurn {
  public:
    // keyboard: what names the keyboard's link (letters, digits and . _ - are kept, the rest replaced).
    explicit NamedWriterTurn(const std::wstring& keyboard);
    ~NamedWriterTurn() override { Close(); }
    NamedWriterTurn(const NamedWriterTurn&) = delete;
    NamedWriterTurn& operator=(const NamedWriterTurn&) = delete;

    TurnResult Take(uint32_t wait_ms) override;
    void Give() override;
    void Close() override;

  private:
    static DWORD WINAPI Keep(void* self);
    void GiveHeld();

    std::mutex calls_;  // one Take or Give at a time; Close sets closed_ first, which ends a Take's wait
    win::Handle closed_;
    win::Handle mutex_;
    win::Handle taken_;  // set by the keeper once its wait ended
    win::Handle give_;   // set to make the keeper release the mutex and end
    win::Handle keeper_;
    uint32_t wait_ms_ = 0;
    DWORD waited_ = WAIT_FAILED;
};

// The name of the mutex for a keyboard's link.
std::wstring WriterTurnName(const std::wstring& keyboard);

}  // namespace talvern
