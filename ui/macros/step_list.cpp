/*
 * Wraps a list control whose rows show macro steps, each an icon and a text. AddRow and InsertRow
 * both go through PlaceRow, which checks the position and has MakeRow build the nested controls;
 * later reads and edits find the text again by its control name. The list may be absent: counts
 * are then 0, the selection is -1 and edits do nothing.
 */
#include "ui/macros/step_list.h"

#include <string>

#include "corvane_kit/container.h"
#include "corvane_kit/label.h"
#include "corvane_kit/list.h"
#include "corvane_kit/paint_manager.h"
#include "corvane_kit/scrollbar.h"

namespace corvane {
namespace {

constexpr const wchar_t* kIconName = L"macro_type_icon";
// MakeText gives the label this name, and SetRowText and RowText search for it within the row.
constexpr const wchar_t* kTextName = L"macro_type_name";

// Key icons are plain file names, while the delay icon is an attribute string, since it needs a
// mask as well. A kind outside the three cases also ends at the delay icon.
const wchar_t* IconOf(StepRowKind kind) {
    switch (kind) {
        case StepRowKind::kKeyDown:
            return L"MacroSignDown.bmp";
        case StepRowKind::kKeyUp:
            return L"MacroSignUp.bmp";
        case StepRowKind::kDelay:
            break;
    }
    // Black is see-through in the delay icon.
    return L"file='MacroSignTimer.bmp' mask='0xff000000'";
}

CControlUI* MakeIcon(StepRowKind kind) {
    auto* icon = new CLabelUI;
    icon->SetName(kIconName);
    icon->ApplyAttributeList(
        L"float=\"true\" pos=\"12,4,26,18\" bordersize=\"0\" width=\"14\" height=\"14\" "
        L"bkcolor2=\"#FF757676\" bordercolor=\"#FF000000\" maxheight=\"10\" textcolor=\"#FF000000\" "
        L"disabledtextcolor=\"#FFA7A6AA\"");
    // The image is set apart from the fixed attributes because it alone depends on the kind.
    icon->SetAttribute(L"bkimage", IconOf(kind));
    return icon;
}

CControlUI* MakeText(std::wstring_view label) {
    auto* text = new CLabelUI;
    text->SetName(kTextName);
    text->ApplyAttributeList(
        L"float=\"true\" pos=\"76,4,0,0\" width=\"240\" height=\"14\" bkcolor=\"#00000000\" "
        L"textcolor=\"#00FFFFFF\"");
    text->SetText(label);
    return text;
}

// The nesting is row, horizontal line, then icon and text, so the text is not a direct child of
// the row and has to be looked up by name.
CControlUI* MakeRow(StepRowKind kind, std::wstring_view label) {
    auto* row = new CListContainerElementUI;
    row->SetAttribute(L"height", L"20");
    auto* line = new CHorizontalLayoutUI;
    line->ApplyAttributeList(L"width=\"370\" height=\"17\" inset=\"3,5,3,5\"");
    line->Add(MakeIcon(kind));
    line->Add(MakeText(label));
    row->Add(line);
    return row;
}

}  // namespace

int StepList::Count() const {
    return list_ != nullptr ? list_->GetCount() : 0;
}

int StepList::Selection() const {
    return list_ != nullptr ? list_->GetCurSel() : -1;
}

void StepList::Select(int row) {
    // Just the upper bound is checked; a negative row goes on to SelectItem.
    if (list_ != nullptr && row < list_->GetCount()) list_->SelectItem(row);
}

void StepList::AddRow(StepRowKind kind, std::wstring_view label) {
    // Count() is the position after the last row. For an absent list it is 0, and PlaceRow then
    // refuses.
    PlaceRow(Count(), kind, label);
}

void StepList::InsertRow(int position, StepRowKind kind, std::wstring_view label) {
    // The new row has taken over the index position, so selecting it selects the new row; a
    // refused position leaves the selection as it was.
    if (PlaceRow(position, kind, label)) Select(position);
}

bool StepList::PlaceRow(int position, StepRowKind kind, std::wstring_view label) {
    // A position equal to the count is allowed and appends: with 3 rows, 0 to 3 are valid and 4 is
    // refused.
    if (list_ == nullptr || position < 0 || position > list_->GetCount()) return false;
    // The list's scroll bar looks like the window's other scroll bars.
    CPaintManagerUI* manager = list_->GetManager();
    CScrollBarUI* scrollBar = list_->GetVerticalScrollBar();
    // A list without a manager or a scroll bar still gets its row, just without the styling.
    if (manager != nullptr && scrollBar != nullptr) {
        if (const wchar_t* look = manager->GetDefaultAttributeList(L"VScrollBar"))
            scrollBar->ApplyAttributeList(look);
    }
    return list_->AddAt(MakeRow(kind, label), position);
}

void StepList::SetRowText(int row, std::wstring_view label) {
    // An existing row is needed here, so unlike in PlaceRow a row equal to the count is refused.
    if (list_ == nullptr || row < 0 || row >= list_->GetCount()) return;
    if (CControlUI* text = list_->GetItemAt(row)->FindByName(kTextName)) text->SetText(label);
}

// An empty result can mean a missing list, row or label as well as an empty text; callers cannot
// tell these apart.
std::wstring StepList::RowText(int row) const {
    if (list_ == nullptr || row < 0 || row >= list_->GetCount()) return std::wstring();
    CControlUI* text = list_->GetItemAt(row)->FindByName(kTextName);
    return text != nullptr ? text->GetText() : std::wstring();
}

void StepList::RemoveRow(int row) {
    // Rows below move up by one, so row numbers kept from before the call no longer fit.
    if (list_ != nullptr && row >= 0 && row < list_->GetCount()) list_->RemoveAt(row);
}

void StepList::RemoveAll() {
    if (list_ != nullptr) list_->RemoveAll();
}

void StepList::Invalidate() {
    if (list_ != nullptr) list_->Invalidate();
}

}  // namespace corvane
