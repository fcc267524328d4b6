// The macro step list (macroitemlist): one row per step of the current
// macro, each a small icon for its kind and the step's label. A page whose
// layout lacks the list gets a step list that does nothing.
#pragma once

#include <string_view>

#include "storage/macro_name_list.h"

class CListUI;

namespace corvane {

enum class StepRowKind { kKeyDown, kKeyUp, kDelay };

class StepList final : public MacroStepRows {
  public:
    explicit StepList(CListUI* list) : list_(list) {}

    bool Exists() const { return list_ != nullptr; }
    CListUI* Control() const { return list_; }
    int Count() const;
    // The selected row; -1 for none.
    int Selection() const;
    // Selects row (-1: none); a row that does not exist selects nothing.
    void Select(int row);

    void AddRow(StepRowKind kind, std::wstring_view label);
    // Inserts a row at position and selects it.
    void InsertRow(int position, StepRowKind kind, std::wstring_view label);
    // The label of row; nothing when there is no such row.
    void SetRowText(int row, std::wstring_view label);
    // The label of row; empty when there is no such row.
    std::wstring RowText(int row) const;
    void RemoveRow(int row);

    void RemoveAll() override;
    void Invalidate() override;

  private:
    bool PlaceRow(int position, StepRowKind kind, std::wstring_view label);

    CListUI* list_;
};

}  // namespace corvane
