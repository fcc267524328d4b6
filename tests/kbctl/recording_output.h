// Output for tests: results and messages kept as text.
#pragma once

#include <string>

#include "tools/kbctl/output.h"

namespace corvane::kbctl::test {

class RecordingOutput final : public Output {
  public:
    void Result(std::u16string_view text) override { results += text; }
    void Message(std::u16string_view text) override { messages += text; }

    std::u16string results;
    std::u16string messages;
};

}  // namespace corvane::kbctl::test
