/*
 * Wraps a combo pointer that may be null: reads then give -1, 0 or an empty text and changes do
 * nothing, so callers need no check of their own. The pointer is the sole state, so several
 * wrappers of one combo agree with each other.
 */
#include "ui/macros/macro_name_combo.h"

#include "corvane_kit/combo.h"
#include "storage/wide_text.h"

namespace corvane {

int MacroNameCombo::Selection() const {
    return combo_ != nullptr ? combo_->GetCurSel() : -1;
}

void MacroNameCombo::SelectQuietly(int item) {
    if (combo_ != nullptr) combo_->SelectItem(item, false, false);
}

// An item outside the list is ignored, so a Selection() of -1 can be passed in unchecked.
void MacroNameCombo::SetText(int item, std::u16string_view text) {
    if (combo_ == nullptr || item < 0 || item >= combo_->GetCount()) return;
    combo_->GetItemAt(item)->SetText(WideOf(text));
    combo_->Invalidate();
}

void MacroNameCombo::RemoveAt(int item) {
    if (combo_ != nullptr) combo_->RemoveAt(item);
}

int MacroNameCombo::Count() const {
    return combo_ != nullptr ? combo_->GetCount() : 0;
}

std::u16string MacroNameCombo::Text(int item) const {
    if (combo_ == nullptr || item < 0 || item >= combo_->GetCount()) return std::u16string();
    return Utf16Of(combo_->GetItemAt(item)->GetText());
}

void MacroNameCombo::Add(std::u16string_view text) {
    if (combo_ == nullptr) return;
    auto* item = new CListLabelElementUI;
    item->SetText(WideOf(text));
    combo_->Add(item);
}

void MacroNameCombo::RemoveAll() {
    if (combo_ != nullptr) combo_->RemoveAll();
}

void MacroNameCombo::Select(int item) {
    if (combo_ != nullptr) combo_->SelectItem(item);
}

}  // namespace corvane
