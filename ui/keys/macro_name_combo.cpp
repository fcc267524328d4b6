/*
 * Lets the macro library read and fill the name combo, copying text unit by unit, as wchar_t has
 * 16 bits on Windows.
 */
#include "ui/keys/macro_name_combo.h"

namespace corvane {

std::u16string ComboMacroNames::Text(int item) const {
    if (item < 0 || item >= combo_->GetCount()) return {};
    const std::wstring& text = combo_->GetItemAt(item)->GetText();
    return std::u16string(text.begin(), text.end());
}

void ComboMacroNames::Add(std::u16string_view text) {
    auto* item = new CListLabelElementUI;
    item->SetText(std::wstring(text.begin(), text.end()));
    combo_->Add(item);
}

// An item out of range leaves the selection unchanged.
void ComboMacroNames::Select(int item) {
    if (item >= 0 && item < combo_->GetCount()) combo_->SelectItem(item);
}

}  // namespace corvane
