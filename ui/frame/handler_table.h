// The window's timers and its menu commands: one named entry per id, each
// with its handler. Two entries for one id would run the work of one for
// the other, so a second entry for an id already in the table is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace corvane {

class HandlerTable {
  public:
    struct Entry {
        uintptr_t id;
        std::wstring_view name;
        std::function<void()> handler;
    };

    // False (and nothing added) when the id is in the table already.
    [[nodiscard]] bool Add(Entry entry);
    // Runs the handler of the id; false when the id is none of the table's
    // (the kit's own timers, a menu item without a command).
    bool Run(uintptr_t id) const;
    // The entry's name for the id; empty when there is none.
    std::wstring_view NameOf(uintptr_t id) const;

  private:
    const Entry* Find(uintptr_t id) const;

    std::vector<Entry> entries_;
};

}  // namespace corvane
