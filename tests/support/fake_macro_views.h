// The macro page's combo and step list for tests: the combo keeps its
// items in a vector and records selections, the step list counts what it
// was asked to do.
#pragma once

#include <string>
#include <vector>

#include "storage/macro_name_list.h"

namespace corvane::test {

class FakeMacroNameList final : public MacroNameList {
  public:
    FakeMacroNameList() = default;
    explicit FakeMacroNameList(std::vector<std::u16string> initial) : items(std::move(initial)) {}

    int Count() const override { return static_cast<int>(items.size()); }
    std::u16string Text(int item) const override {
        return item >= 0 && item < Count() ? items[item] : std::u16string();
    }
    void Add(std::u16string_view text) override { items.emplace_back(text); }
    void RemoveAll() override { items.clear(); }
    void Select(int item) override { selections.push_back(item); }

    std::vector<std::u16string> items;
    std::vector<int> selections;
};

class FakeMacroStepRows final : public MacroStepRows {
  public:
    void RemoveAll() override { ++removals; }
    void Invalidate() override { ++invalidations; }

    int removals = 0;
    int invalidations = 0;
};

}  // namespace corvane::test
