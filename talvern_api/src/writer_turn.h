// Writers of one keyboard take turns: every process that writes to it holds
// the keyboard's turn for one whole apply (or, asked for, for several), so
// two programs never interleave the writes of their applies, which the
// keyboard would answer by dropping the first one's staged macros.
#pragma once

#include <cstdint>

namespace talvern {

enum class TurnResult {
    kTaken,   // the caller holds the turn
    kBusy,    // another writer held it for the whole wait
    kFailed,  // the system could not make or wait on the lock
};

class WriterTurn {
  public:
    virtual ~WriterTurn() = default;
    // Waits up to wait_ms while another writer holds the turn; taking a held turn again is kTaken.
    virtual TurnResult Take(uint32_t wait_ms) = 0;
    // Gives a held turn back (any thread may); nothing when it is not held.
    virtual void Give() = 0;
    // From any thread: a Take waiting on another thread ends (kFailed), a held
    // turn is given back, and every later Take fails.
    virtual void Close() = 0;
};

}  // namespace talvern
