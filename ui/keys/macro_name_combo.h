// The macro page's name combo and step list as the macro library sees them,
// over the kit's controls; a missing control gives none.
#pragma once

#include <string>

#include "corvane_kit/combo.h"
#include "corvane_kit/list.h"
#include "storage/macro_name_list.h"

namespace corvane {

class ComboMacroNames final : public MacroNameList {
  public:
    explicit ComboMacroNames(CComboUI* combo) : combo_(combo) {}
    MacroNameList* Get() { return combo_ != nullptr ? this : nullptr; }

    int Count() const override { return combo_->GetCount(); }
    std::u16string Text(int item) const override;
    void Add(std::u16string_view text) override;
    void RemoveAll() override { combo_->RemoveAll(); }
    void Select(int item) override;

  private:
    CComboUI* combo_;
};

class ListMacroSteps final : public MacroStepRows {
  public:
    explicit ListMacroSteps(CControlUI* list)
        : list_(list != nullptr ? static_cast<CListUI*>(list->GetInterface(L"List")) : nullptr) {}
    MacroStepRows* Get() { return list_ != nullptr ? this : nullptr; }

    void RemoveAll() override { list_->RemoveAll(); }
    void Invalidate() override { list_->Invalidate(); }

  private:
    CListUI* list_;
};

}  // namespace corvane
