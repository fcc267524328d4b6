// The macro name combo (macronamecombo) as the macro library sees it: one
// item per macro of the working set, in slot order.
#pragma once

#include "storage/macro_name_list.h"

class CComboUI;

namespace corvane {

class MacroNameCombo final : public MacroNameList {
  public:
    explicit MacroNameCombo(CComboUI* combo) : combo_(combo) {}

    bool Exists() const { return combo_ != nullptr; }
    CComboUI* Control() const { return combo_; }
    // The selected item; -1 for none.
    int Selection() const;
    // Selects item without telling the page (the page itself chose it).
    void SelectQuietly(int item);
    void SetText(int item, std::u16string_view text);
    void RemoveAt(int item);

    int Count() const override;
    std::u16string Text(int item) const override;
    void Add(std::u16string_view text) override;
    void RemoveAll() override;
    void Select(int item) override;

  private:
    CComboUI* combo_;
};

}  // namespace corvane
