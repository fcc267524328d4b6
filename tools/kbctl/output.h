// Where kbctl's results and messages go: results to standard output,
// messages to standard error. Tests record both.
#pragma once

#include <string_view>

namespace corvane::kbctl {

class Output {
  public:
    virtual ~Output() = default;
    virtual void Result(std::u16string_view text) = 0;
    virtual void Message(std::u16string_view text) = 0;
};

}  // namespace corvane::kbctl
