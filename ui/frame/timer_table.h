// The window's timers: one named entry per timer id, each with its handler.
// Two entries for one id would run one timer's work for the other's tick,
// so a second entry for an id already in the table is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace corvane {

class TimerTable {
  public:
    struct Entry {
        uintptr_t id;
        std::wstring_view name;
        std::function<void()> handler;
    };

    // False (and nothing added) when the id is in the table already.
    [[nodiscard]] bool Add(Entry entry);
    // Runs the handler of the timer; false when the id is none of the table's
    // (the kit's own timers).
    bool Run(uintptr_t id) const;
    // The entry's name for the id; empty when there is none.
    std::wstring_view NameOf(uintptr_t id) const;

  private:
    const Entry* Find(uintptr_t id) const;

    std::vector<Entry> entries_;
};

}  // namespace corvane
