// The macro name combo and step list of the macro page, kept in memory:
// what the macro library operations work on when no window shows them.
#pragma once

#include <string>
#include <vector>

#include "storage/macro_name_list.h"

namespace corvane::kbctl {

class MacroNamesInMemory final : public MacroNameList {
  public:
    int Count() const override { return static_cast<int>(names_.size()); }
    std::u16string Text(int item) const override {
        return item >= 0 && item < Count() ? names_[item] : std::u16string();
    }
    void Add(std::u16string_view text) override { names_.emplace_back(text); }
    void RemoveAll() override { names_.clear(); }
    void Select(int) override {}

  private:
    std::vector<std::u16string> names_;
};

class NoMacroSteps final : public MacroStepRows {
  public:
    void RemoveAll() override {}
    void Invalidate() override {}
};

}  // namespace corvane::kbctl
