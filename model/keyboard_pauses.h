// The pauses a keyboard write needs between its parts (the keyboard stores
// a macro block before its index may arrive). The program's own sleep;
// tests record them. A write asks for nothing else of its host: what it
// made is its result, and the caller tells the user.
#pragma once

#include <cstdint>

namespace corvane {

class KeyboardPauses {
  public:
    virtual ~KeyboardPauses() = default;
    virtual void SleepMilliseconds(uint32_t ms) = 0;
};

}  // namespace corvane
