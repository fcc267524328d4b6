// Output to the process's standard streams: to a console as UTF-16 text,
// so every key and macro name shows as it is, and to a file or pipe as
// UTF-8.
#pragma once

#include "tools/kbctl/output.h"

namespace corvane::kbctl {

class ConsoleOutput final : public Output {
  public:
    void Result(std::u16string_view text) override;
    void Message(std::u16string_view text) override;
};

}  // namespace corvane::kbctl
