/*
 * Turns the macro page's notifications into changes of the working macro set, and keeps the step
 * list, the name combo and the stored library in step with it. AddRoutes binds each notification
 * to a method. Popups work in two halves: one method opens the popup, and its answer comes back
 * later as a notification whose handler reads the popup result. currentMacro_ is the shared index
 * of the macro being edited, read through CurrentMacro and Current, which reject an index that
 * names no listed macro. A typical edit ends a running replay, changes the record, updates the
 * rows, stores and saves, and then shows its warnings.
 */
#include "ui/macros/macro_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "corvane_kit/control_kind.h"
#include "corvane_kit/edit.h"
#include "corvane_kit/list.h"
#include "model/host_services.h"
#include "model/key_assignment.h"
#include "model/macro_balance.h"
#include "model/delay_rounding.h"
#include "model/macro_editing.h"
#include "model/macro_index.h"
#include "model/typed_text.h"
#include "model/macro_sets.h"
#include "model/text_field.h"
#include "platform/file_dialogs.h"
#include "storage/macro_library.h"
#include "storage/macro_names.h"
#include "storage/program_state.h"
#include "storage/wide_text.h"
#include "ui/keys/keys_message_wnd.h"
#include "ui/macros/held_keys_text.h"
#include "ui/macros/macro_commands.h"
#include "ui/macros/macro_message_wnd.h"
#include "ui/macros/menu_wnd.h"
#include "ui/macros/step_rows.h"
#include "ui/macros/macro_play_option_wnd.h"
#include "ui/popups/popup_result.h"
#include "ui/texts/combo_items.h"
#include "ui/texts/keyboard_write_texts.h"
#include "ui/texts/language_texts.h"
#include "ui/texts/macro_step_texts.h"
#include "ui/texts/macro_warning_texts.h"
#include "ui/frame/controls.h"

namespace corvane {
namespace {

// Where the file dialogs of import and export start, under the program folder.
constexpr const wchar_t* kMacroFilesFolder = L"macro_files\\";
constexpr const wchar_t* kImportFilter = L"All Macro profile (*.amcp)|*.amcp||";
constexpr const wchar_t* kExportFilter = L"All Macro profile (*.amcp)|*.amcp|";
constexpr const wchar_t* kLibraryExtension = L"amcp";
constexpr const wchar_t* kBalanceLabel = L"macrobalancelabel";

// Whatever is not kKeyDown becomes kKeyUp, so a delay row must not be passed; InsertStep calls
// this in its key branch only.
uint8_t DirectionOf(StepRowKind kind) {
    return kind == StepRowKind::kKeyDown ? kKeyDown : kKeyUp;
}

// True when the last part of path (after its last backslash) has a dot.
bool HasExtension(const std::wstring& path) {
    // The dot must come after the last separator: in "C:\a.b\list" the dot is at 4 and the last
    // backslash at 6, so the path has no extension.
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::size_t dot = path.rfind(L'.');
    return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
}

// Without a sender or its manager there is no window to convert with, and the point comes back
// unchanged.
POINT ToScreen(const TNotifyUI& msg) {
    POINT pt = msg.ptMouse;
    if (msg.pSender != nullptr && msg.pSender->GetManager() != nullptr) {
        CPaintManagerUI& manager = *msg.pSender->GetManager();
        pt = manager.ToClient(pt);
        ClientToScreen(manager.GetPaintWindow(), &pt);
    }
    return pt;
}

}  // namespace

// The handlers capture this, so the page must live as long as the routes can call them.
void MacroPage::AddRoutes(NotificationRoutes& routes) {
    routes.Add(L"itemselect", names::MacroName, [this](TNotifyUI&) { ShowSelectedMacro(); });
    routes.Add(L"click", L"insertbasiccmdbtn",
               [this](TNotifyUI&) { InsertCommand(L"basiccommandcombo", true); });
    routes.Add(L"click", L"insertadditioncmdbtn",
               [this](TNotifyUI&) { InsertCommand(L"additionalcommandcombo", false); });
    routes.Add(L"click", L"insertdelaytimebtn", [this](TNotifyUI&) { InsertDelayFromEdit(); });
    routes.Add(L"click", L"mr_backward_btn", [this](TNotifyUI&) { SelectEdgeRow(false); });
    routes.Add(L"click", L"mr_forward_btn", [this](TNotifyUI&) { SelectEdgeRow(true); });
    for (const wchar_t* option : {names::IgnoreDelays, names::InsertDefaultDelay}) {
        routes.Add(L"selectchanged", option,
                   [this](TNotifyUI& msg) { KeepDelayOptionsExclusive(msg.pSender); });
    }
    routes.Add(L"click", L"ignoredelayoption_title", [this](TNotifyUI&) {
        DelayOptionTitleClicked(names::IgnoreDelays, names::InsertDefaultDelay);
    });
    routes.Add(L"click", L"insertdelayoption_title", [this](TNotifyUI&) {
        DelayOptionTitleClicked(names::InsertDefaultDelay, names::IgnoreDelays);
    });

    routes.Add(L"click", L"macronewbtn",
               [this](TNotifyUI& msg) { OpenMacroPopup(msg, PopupKind::NewMacro); });
    routes.Add(L"click", L"macrorenamebtn",
               [this](TNotifyUI& msg) { OpenMacroPopup(msg, PopupKind::RenameMacro); });
    routes.Add(L"click", L"macrodeletebtn",
               [this](TNotifyUI& msg) { OpenMacroPopup(msg, PopupKind::DeleteMacro); });
    // A popup posts its answer to the control it was opened from, so these routes go by the
    // message name and accept any sender.
    routes.AddForAnySender(L"macro_new", [this](TNotifyUI&) { MacroCreated(); });
    routes.AddForAnySender(L"macro_rename", [this](TNotifyUI&) { MacroRenamed(); });
    routes.AddForAnySender(L"macro_delete", [this](TNotifyUI&) { MacroDeleted(); });
    routes.Add(L"click", L"macroimportbtn", [this](TNotifyUI&) { Import(); });
    routes.Add(L"click", L"macroexportbtn", [this](TNotifyUI&) { Export(); });

    routes.Add(L"menu", names::MacroSteps, [this](TNotifyUI& msg) { OpenStepMenu(msg); });
    routes.AddForAnySender(L"menu_InsertDefalutDelay", [this](TNotifyUI&) { InsertDefaultDelay(); });
    routes.AddForAnySender(L"menu_Edit", [this](TNotifyUI& msg) { EditStep(msg); });
    routes.AddForAnySender(L"menu_Delete", [this](TNotifyUI&) { DeleteStep(); });
    routes.AddForAnySender(L"menu_TypeText", [this](TNotifyUI& msg) { OpenTypeTextPopup(msg); });
    routes.AddForAnySender(L"macro_type_text", [this](TNotifyUI&) { TypeTextIntoMacro(); });
    routes.AddForAnySender(L"km_singlekey_edit", [this](TNotifyUI&) { KeyStepEdited(); });
    routes.AddForAnySender(L"km_delaytime_edit", [this](TNotifyUI&) { DelayStepEdited(); });
}

void MacroPage::OnWindowInit() {
    if (CComboUI* macros = FindAs<CComboUI>(frame_.Kit(), names::MacroName)) {
        macros->SetDropBoxSize(SIZE{0, kComboDropHeight});
        macros->SetAttribute(L"itemhottextcolor", kComboItemHotTextColor);
    }
    for (const wchar_t* name : {names::DefaultDelay, L"insertdelaytimeedit"}) {
        if (auto* edit = kit::ControlAs<CEditUI>(frame_.Kit().FindControl(name))) {
            edit->SetBkColor(0xFF000000);
            edit->SetAttribute(L"nativebkcolor", L"#FF000000");
            edit->SetAttribute(L"textcolor", L"#00FFFFFF");
        }
    }
}

// The wrapper is made anew around the combo found at this moment. It can wrap null, so callers
// that need the combo ask Exists first.
MacroNameCombo MacroPage::Names() const {
    return MacroNameCombo(FindAs<CComboUI>(frame_.Kit(), names::MacroName));
}

StepList MacroPage::Steps() const {
    return StepList(kit::ControlAs<CListUI>(frame_.Kit().FindControl(names::MacroSteps)));
}

// The library gets pointers to the caller's names and steps, so both must outlive it. Callers keep
// them as locals for that reason and do not pass temporaries. A missing control is handed on as
// null.
MacroLibrary MacroPage::Library(MacroNameCombo& names, StepList& steps) {
    return MacroLibrary(MacroLibraryScope{ProgramFolder(), frame_.State().Data(), currentMacro_,
                                          names.Exists() ? &names : nullptr,
                                          steps.Exists() ? &steps : nullptr});
}

uint8_t MacroPage::Language() const {
    return LanguageIndex();
}

void MacroPage::Notice(const wchar_t* text) {
    frame_.Host().ShowNotice(text, kMacroEditorCaption);
}

// With 3 macros in the combo, 0 to 2 come back unchanged and 3 gives -1.
int MacroPage::CurrentMacro() const {
    // After the combo is filled for a profile the index names the first free
    // place, which is no macro of the combo.
    const bool chosen =
        currentMacro_ >= 0 && currentMacro_ < kMacrosPerSet && currentMacro_ < Names().Count();
    return chosen ? currentMacro_ : -1;
}

// Null when no listed macro is current. The pointer leads into the working set itself, so changes
// through it take effect there at once, but reach the profile only when the set is stored.
MacroRecord* MacroPage::Current() {
    const int macro = CurrentMacro();
    return macro >= 0 ? &frame_.State().Data().workingMacroSet[macro] : nullptr;
}

// Copies the set back to its profile in memory and writes no file; StoreAndSaveLibrary does both.
// It must run while CurrentProfile still names the profile being left, or the set would go to the
// wrong one.
void MacroPage::StoreWorkingSet() {
    // The profile is left: a recording into its set ends first.
    frame_.EndRecording();
    StoreWorkingMacroSet(frame_.State().Data(), frame_.State().CurrentProfile());
}

// The profile's copy is brought up to date before the library is saved. A failed save gives a
// notice only: the edit stays in memory and is not undone.
void MacroPage::StoreAndSaveLibrary() {
    StoreWorkingMacroSet(frame_.State().Data(), frame_.State().CurrentProfile());
    MacroNameCombo names = Names();
    StepList steps = Steps();
    if (!Library(names, steps).Save(std::wstring())) LibraryNotSaved();
}

void MacroPage::LibraryNotSaved() {
    Notice(WriteTextOf(WriteText::kMacroFilesNotSaved, Language()).c_str());
}

// True also when there is nothing to release or no macro at all. Otherwise the missing releases
// are added, the rows are rebuilt, and the result tells whether adding them worked. Nothing is
// stored or saved here.
bool MacroPage::ReleaseKeysLeftDownInCurrent() {
    MacroRecord* macro = Current();
    if (macro == nullptr || KeysLeftDown(*macro).empty()) return true;
    EndReplay();
    const bool released = ReleaseKeysLeftDown(*macro);
    ShowMacro(CurrentMacro());
    return released;
}

// The replay ends before the records are replaced by those of another profile. Filling the names
// also sets currentMacro_, to a place that is not yet a macro, so CurrentMacro gives -1 until one
// is chosen.
void MacroPage::LoadWorkingSet(uint8_t profile) {
    EndReplay();
    LoadWorkingMacroSet(frame_.State().Data(), profile);
    MacroNameCombo names = Names();
    StepList steps = Steps();
    RefreshMacroNames(names.Exists() ? &names : nullptr, steps.Exists() ? &steps : nullptr,
                      frame_.State().Data().workingMacroSet, currentMacro_);
}

// Row labels are made in the language of the moment, so the rows are built again from the record
// rather than translated.
void MacroPage::OnLanguageChanged() {
    EndReplay();
    Steps().RemoveAll();
    if (Names().Selection() >= 0) ShowMacro(Names().Selection());
}

void MacroPage::AddRow(StepRowKind kind, std::wstring_view label) {
    Steps().AddRow(kind, label);
}

// Does nothing when the frame had no replay to end. Otherwise the rows are rebuilt from the record
// and the selection is put back, because the edit that follows takes its position from it.
void MacroPage::EndReplayKeepingRows() {
    if (!frame_.EndReplay()) return;
    StepList steps = Steps();
    const int selected = steps.Selection();
    ShowMacro(CurrentMacro());
    steps.Select(selected);
}

// The value is a delay in milliseconds for a delay row, and a key's usage code for a key row. No
// position means the end. The record is changed first and the row follows only if the record took
// the step, so a refused step leaves no row behind. Saving is left to the caller, which may insert
// several steps.
bool MacroPage::InsertStep(StepRowKind kind, std::wstring_view label, std::optional<int> position,
                           uint32_t value) {
    EndReplayKeepingRows();
    MacroRecord* macro = Current();
    if (macro == nullptr) return false;
    const KeyTable& keys = frame_.State().Data().keyTable;
    // A key step stores the key's slot in the key table, so the usage code is looked up first.
    const MacroStep step =
        kind == StepRowKind::kDelay
            ? DelayMacroStep(value)
            : KeyMacroStep(SlotOfUsageCode(keys, static_cast<uint16_t>(value)), DirectionOf(kind));
    const StepInsert result = InsertMacroStep(*macro, position, step);
    // Only a full macro is reported; any other refusal ends quietly with false.
    if (result == StepInsert::kFull) Notice(MacroStepsFullNotice(Language()));
    if (result != StepInsert::kInserted) return false;
    StepList steps = Steps();
    if (position) {
        // The list can have fewer rows than the macro has steps, since ShowMacro leaves some out.
        // The row index is therefore capped: position 5 in a list of 3 rows becomes 3.
        steps.InsertRow(std::min(*position, steps.Count()), kind, label);
    } else {
        steps.AddRow(kind, label);
    }
    ShowBalance();
    return true;
}

void MacroPage::SetRowText(int row, std::wstring_view label) {
    Steps().SetRowText(row, label);
}

// Clears the list and fills it again from the record. An index outside the set leaves it empty.
// Callers that want to keep the selection read it before the call and select it again afterwards.
void MacroPage::ShowMacro(int macro) {
    EndReplay();
    StepList steps = Steps();
    steps.RemoveAll();
    if (macro < 0 || macro >= kMacrosPerSet) return;
    const ConfigurationData& data = frame_.State().Data();
    const MacroRecord& record = data.workingMacroSet[macro];
    // The second bound keeps a step count above the capacity from reading past the step array.
    for (int i = 0; i < record.stepCount && i < kMacroStepCapacity; ++i) {
        const MacroStep& step = record.steps[i];
        // A shown macro leaves out its empty delays.
        if (step.kind == kStepDelay && step.value == 0) continue;
        // A step for which RowOfStep gives no row is passed over as well.
        if (const std::optional<StepRow> row = RowOfStep(step, data.keyTable, Language()))
            steps.AddRow(row->kind, row->label);
    }
    // One redraw for the whole list looks the same as one after each row.
    steps.Invalidate();
    ShowBalance();
}

void MacroPage::RemoveAllRows() {
    Steps().RemoveAll();
    Steps().Invalidate();
}

// False means that no macro of the set is selected and nothing was touched. Otherwise the selected
// macro becomes current with its steps gone and its name kept, ready for new steps. The cleared
// macro is not stored here.
bool MacroPage::ClearSelectedMacroForRecording() {
    MacroNameCombo names = Names();
    const int selected = names.Selection();
    if (names.Count() == 0 || selected < 0 || selected >= kMacrosPerSet) return false;
    EndReplay();
    RemoveAllRows();
    currentMacro_ = selected;
    MacroRecord& macro = frame_.State().Data().workingMacroSet[selected];
    // Resetting the record wipes its name too, so the name is written back from the combo.
    macro = MacroRecord{};
    SetText(macro.name, names.Text(selected));
    return true;
}

void MacroPage::ShowSelectedMacro() {
    MacroNameCombo names = Names();
    const int selected = names.Selection();
    if (names.Count() == 0 || selected < 0) return;
    // Set before ShowMacro, because the balance label it refreshes reads the current macro through
    // this index.
    currentMacro_ = selected;
    ShowMacro(selected);
}

// Inserts the chosen combination as four key steps after the selected row, or at the end when no
// row is selected. The combo's items must be in the order of the command table, since the item
// index picks the command.
void MacroPage::InsertCommand(const wchar_t* comboName, bool basic) {
    auto* combo = FindAs<CComboUI>(frame_.Kit(), comboName);
    StepList steps = Steps();
    if (combo == nullptr || (basic && !steps.Exists())) return;
    const std::span<const MacroCommand> commands = basic ? BasicCommands() : AdditionalCommands();
    const int chosen = combo->GetCurSel();
    if (chosen < 0 || chosen >= static_cast<int>(commands.size())) return;
    MacroRecord* macro = Current();
    if (macro == nullptr) return;
    // A command goes in whole or not at all, so that no key stays held.
    if (!HasRoomForSteps(*macro, 4)) {
        Notice(MacroStepsFullNotice(Language()));
        return;
    }
    const MacroCommand& command = commands[chosen];
    const std::array<std::pair<StepRowKind, CommandKey>, 4> keys = {{{StepRowKind::kKeyDown, command.first},
                                                                     {StepRowKind::kKeyDown, command.second},
                                                                     {StepRowKind::kKeyUp, command.second},
                                                                     {StepRowKind::kKeyUp, command.first}}};
    // Read once, before the first insert: with row 2 selected the four steps go to positions 3, 4,
    // 5 and 6, which keeps them in order.
    const int row = steps.Selection();
    const int before = macro->stepCount;
    bool inserted = false;
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> position = row >= 0 ? std::optional<int>(row + 1 + i) : std::nullopt;
        // InsertStep stands before the || so that it runs in each round; the other way round, the
        // first success would skip the remaining steps.
        inserted =
            InsertStep(keys[i].first, keys[i].second.label, position, keys[i].second.usage) || inserted;
    }
    if (inserted) StoreAndSaveLibrary();
    WarnPastPlayedSteps(before);
}

// Gives no value after a notice, or silently when the edit is missing. Text that is no number and
// a number above 4294967295 share one notice; zero and negative numbers get the other. What passes
// lies between 1 and 4294967295, so the cast loses nothing.
std::optional<uint32_t> MacroPage::ReadDelay(const wchar_t* editName) {
    CControlUI* edit = frame_.Kit().FindControl(editName);
    if (edit == nullptr) return std::nullopt;
    const TypedNumber number = ReadTypedNumber(edit->GetText());
    if (!number.valid || number.value > UINT32_MAX) {
        Notice(kNotANumberNotice);
        return std::nullopt;
    }
    if (number.value <= 0) {
        Notice(kNotPositiveNotice);
        return std::nullopt;
    }
    return static_cast<uint32_t>(number.value);
}

// The delay is read before the row is checked, so a bad number is reported even when no row is
// selected. Unlike a command, a delay is not appended without a selection.
void MacroPage::InsertDelayFromEdit() {
    StepList steps = Steps();
    if (!steps.Exists()) return;
    const std::optional<uint32_t> delay = ReadDelay(L"insertdelaytimeedit");
    const int row = steps.Selection();
    if (!delay || row < 0) return;
    const std::wstring seconds = LanguageText(kSecondsDelayText, Language());
    if (!InsertStep(StepRowKind::kDelay, DelayLabel(*delay, seconds, DelayLabelForm::kInserted), row + 1,
                    *delay))
        return;
    StoreAndSaveLibrary();
    WarnOfDelayRounding(*delay);
    // Current cannot be null here, since InsertStep succeeded on it. One step was added, so the
    // count less 1 is the count before.
    WarnPastPlayedSteps(Current()->stepCount - 1);
}

void MacroPage::InsertDefaultDelay() {
    StepList steps = Steps();
    if (!steps.Exists()) return;
    // A negative default would be a delay of weeks: it is refused like the
    // delay edit's, and the last good one stays.
    const std::optional<uint32_t> delay = ReadDelay(names::DefaultDelay);
    if (!delay) return;
    // Kept even when no row is selected and no step follows: the typed default is accepted on its
    // own.
    defaultDelay_ = *delay;
    const int row = steps.Selection();
    if (row < 0) return;
    const std::wstring seconds = LanguageText(kSecondsDelayText, Language());
    if (!InsertStep(StepRowKind::kDelay, DelayLabel(*delay, seconds, DelayLabelForm::kInserted), row + 1,
                    *delay))
        return;
    StoreAndSaveLibrary();
    WarnOfDelayRounding(*delay);
    WarnPastPlayedSteps(Current()->stepCount - 1);
}

// Null without a current macro, without a selection, or for a row past the step count. Handlers
// call it after EndReplayKeepingRows, which may rebuild the rows the selection is read from.
MacroStep* MacroPage::SelectedStep() {
    const int row = Steps().Selection();
    MacroRecord* macro = Current();
    if (macro == nullptr || row < 0 || row >= macro->stepCount) return nullptr;
    return &macro->steps[row];
}

// Only opens the popup. The change is made by KeyStepEdited or DelayStepEdited when the answer
// comes, and they look up the selected step anew instead of relying on the one seen here.
void MacroPage::EditStep(TNotifyUI& msg) {
    StepList steps = Steps();
    const MacroStep* step = SelectedStep();
    if (step == nullptr || frame_.State().Popups().Blocks(PopupKind::StepEdit)) return;
    if (step->kind != kStepKey && step->kind != kStepDelay) return;
    const uint32_t popupKind = step->kind == kStepKey ? kKeysPopupKeyStep : kKeysPopupDelayStep;
    if (auto* popup = OpenPopup<CKeysMessageWnd>(popupKind, steps.Control(), ToScreen(msg))) {
        if (step->kind == kStepDelay) popup->ShowDelay(step->value);
        // Registered under the same kind that Blocks was asked about above.
        frame_.State().Popups().MarkOpen(PopupKind::StepEdit, popup->GetHWND());
    }
}

void MacroPage::KeyStepEdited() {
    EndReplayKeepingRows();
    MacroStep* step = SelectedStep();
    const uint16_t slot = ResultSlot(1);
    // The kind is checked again because another step may be selected by now. The slot check keeps
    // the key table lookup below within the table.
    if (step == nullptr || step->kind != kStepKey || slot >= kSlotCount) return;
    // Only the key is exchanged; a press stays a press. The old key's release may now lack its
    // press, or the new key its release, so the balance is shown again below.
    step->value = slot;
    Steps().SetRowText(Steps().Selection(), WideOf(TextOf(frame_.State().Data().keyTable[slot].name)));
    StoreAndSaveLibrary();
    ShowBalance();
}

// A delay neither presses nor releases a key, so the balance label needs no refresh here, unlike
// after a key edit.
void MacroPage::DelayStepEdited() {
    EndReplayKeepingRows();
    MacroStep* step = SelectedStep();
    if (step == nullptr || step->kind != kStepDelay) return;
    step->value = ResultValue32();
    const std::wstring seconds = LanguageText(kSecondsDelayText, Language());
    Steps().SetRowText(Steps().Selection(), DelayLabel(step->value, seconds, DelayLabelForm::kInserted));
    StoreAndSaveLibrary();
    WarnOfDelayRounding(step->value);
}

void MacroPage::DeleteStep() {
    EndReplayKeepingRows();
    StepList steps = Steps();
    const int row = steps.Selection();
    MacroRecord* macro = Current();
    // The record goes first: if it refuses the removal, the row stays and nothing is saved.
    if (row < 0 || macro == nullptr || !RemoveMacroStep(*macro, row)) return;
    steps.RemoveRow(row);
    StoreAndSaveLibrary();
    ShowBalance();
}

void MacroPage::SelectEdgeRow(bool last) {
    StepList steps = Steps();
    if (steps.Count() > 0) steps.Select(last ? steps.Count() - 1 : 0);
}

// Acts only when both options are on, and then turns off the one that did not just change. If that
// raises another selectchanged, the second call finds one option on and ends at once.
void MacroPage::KeepDelayOptionsExclusive(CControlUI* changed) {
    COptionUI* ignore = kit::ControlAs<COptionUI>(frame_.Kit().FindControl(names::IgnoreDelays));
    COptionUI* insert = kit::ControlAs<COptionUI>(frame_.Kit().FindControl(names::InsertDefaultDelay));
    if (ignore == nullptr || insert == nullptr || !ignore->IsSelected() || !insert->IsSelected()) return;
    (changed == ignore ? insert : ignore)->Selected(false);
}

// A click on the title acts like one on its option. If both are on, the other goes off and the own
// one stays on; otherwise the own one is toggled.
void MacroPage::DelayOptionTitleClicked(const wchar_t* own, const wchar_t* other) {
    COptionUI* mine = kit::ControlAs<COptionUI>(frame_.Kit().FindControl(own));
    COptionUI* theirs = kit::ControlAs<COptionUI>(frame_.Kit().FindControl(other));
    if (mine == nullptr) return;
    if (theirs != nullptr && mine->IsSelected() && theirs->IsSelected()) {
        theirs->Selected(false);
    } else {
        mine->Selected(!mine->IsSelected());
    }
}

// The popup gets its kind number from the facts of the popup kind. Its answer arrives later at
// MacroCreated, MacroRenamed or MacroDeleted.
void MacroPage::OpenMacroPopup(TNotifyUI& msg, PopupKind kind) {
    WindowState& state = frame_.State();
    if (state.Popups().Blocks(kind)) return;
    if (auto* popup = OpenPopup<CMacroMessageWnd>(FactsOf(kind).classKind, msg.pSender, ToScreen(msg)))
        state.Popups().MarkOpen(kind, popup->GetHWND());
}

void MacroPage::OpenStepMenu(TNotifyUI& msg) {
    // The menu is drawn over a fully opaque window.
    frame_.Kit().SetOpacity(256);
    CMenuWnd::Open(frame_.Window(), Steps().Control(), ToScreen(msg), Language());
}

void MacroPage::MacroCreated() {
    MacroNameCombo names = Names();
    StepList steps = Steps();
    if (!names.Exists() || !steps.Exists()) return;
    if (names.Count() >= kMacrosPerSet) {
        Notice(MacroSetFullNotice(Language()));
        return;
    }
    // Cut to the length limit for names; a shorter or empty text passes through substr unchanged.
    const std::u16string name = PopupResultText().substr(0, kMacroNameEditUnits);
    // A macro without a name would not be listed again.
    if (name.empty()) return;
    EndReplay();
    steps.RemoveAll();
    names.Add(name);
    // Combo items and set slots share their order, so the new last item is also the slot: with 4
    // macros listed before, the new one is item 4 and slot 4.
    const int created = names.Count() - 1;
    names.SelectQuietly(created);
    currentMacro_ = created;
    MacroRecord& macro = frame_.State().Data().workingMacroSet[created];
    // The whole slot is reset first, so that nothing it held before shows up in the new macro.
    macro = MacroRecord{};
    SetEditedMacroName(macro, name);
    StoreAndSaveLibrary();
}

// The name is kept in three places that must agree: the combo item, the record in the working set
// and the keys that call the macro.
void MacroPage::MacroRenamed() {
    MacroNameCombo names = Names();
    const int selected = names.Selection();
    if (selected < 0 || selected >= kMacrosPerSet) return;
    const std::u16string name = PopupResultText().substr(0, kMacroNameEditUnits);
    if (name.empty()) return;
    ConfigurationData& data = frame_.State().Data();
    names.SetText(selected, name);
    SetEditedMacroName(data.workingMacroSet[selected], name);
    // The working set is the current profile's: only its keys call these macros.
    RenameMacroCalls(data.profiles[frame_.State().CurrentProfile()], selected, name);
    StoreAndSaveLibrary();
}

// Removes the macro from its file, the keys that call it, the combo and the working set. The
// replay ends first, while the records are still in place.
void MacroPage::MacroDeleted() {
    MacroNameCombo names = Names();
    StepList steps = Steps();
    const int selected = names.Selection();
    const int count = names.Count();
    if (selected < 0 || selected >= kMacrosPerSet) return;
    ConfigurationData& data = frame_.State().Data();
    EndReplay();
    steps.RemoveAll();
    // The file is found by the macro's name, so this must come before the combo item is removed.
    Library(names, steps).DeleteMacroFile(names.Text(selected));
    ForgetMacroCalls(data.profiles[frame_.State().CurrentProfile()], data.keyTable, selected);
    if (count > 1) {
        names.RemoveAt(selected);
        // The next macro moves into the freed place and is selected; after the last one, the one
        // before it is. Of 4 macros, deleting item 1 selects 1 again and deleting item 3 selects
        // 2.
        currentMacro_ = selected < count - 1 ? selected : selected - 1;
        names.SelectQuietly(currentMacro_);
        // Takes the count from before the deletion, since the combo is already one item shorter.
        // It must run before ShowMacro, which reads the shifted records.
        RemoveMacroFromSet(data.workingMacroSet, selected, count);
        ShowMacro(currentMacro_);
    } else {
        // This was the last macro. With an empty combo CurrentMacro gives -1, whatever
        // currentMacro_ holds.
        names.RemoveAll();
        data.workingMacroSet.fill(MacroRecord{});
    }
    StoreAndSaveLibrary();
}

void MacroPage::Import() {
    MacroNameCombo names = Names();
    StepList steps = Steps();
    if (!names.Exists() || !steps.Exists()) return;
    FileDialogRequest request;
    request.owner = frame_.Window();
    request.filter = kImportFilter;
    request.defaultExtension = kLibraryExtension;
    request.initialFolder = ProgramFolder() + kMacroFilesFolder;
    request.fileMustExist = true;
    const std::optional<std::wstring> path = frame_.Dialogs().ChooseFileToOpen(request);
    if (!path) return;
    MacroLibrary library = Library(names, steps);
    // Done only once a file is chosen, so cancelling the dialog does not disturb a running replay.
    EndReplay();
    library.Load(*path);
    // Macros for which the set had no room are reported, while those that fitted stay loaded.
    if (library.MacrosLeftOutByLastLoad() > 0) Notice(MacroSetFullNotice(Language()));
    // Importing the own library lists nothing new in it.
    if (*path != library.OwnListPath() && !library.Save(std::wstring())) LibraryNotSaved();
    // The step list shows the macro the combo now selects.
    ShowMacro(CurrentMacro());
}

void MacroPage::Export() {
    FileDialogRequest request;
    request.owner = frame_.Window();
    request.filter = kExportFilter;
    request.defaultExtension = kLibraryExtension;
    request.initialFolder = ProgramFolder() + kMacroFilesFolder;
    std::optional<std::wstring> path = frame_.Dialogs().ChooseFileToSave(request);
    if (!path) return;
    // "set1" becomes "set1.amcp", while "set1.txt" keeps the ending the user typed.
    if (!HasExtension(*path)) *path += std::wstring(L".") + kLibraryExtension;
    MacroNameCombo names = Names();
    StepList steps = Steps();
    if (!Library(names, steps).Save(*path))
        Notice(WriteTextOf(WriteText::kExportNotWritten, Language()).c_str());
}

// Names the keys the current macro leaves held, and hides the label when there are none. It reads
// the record and not the rows, so it must run after the record has changed.
void MacroPage::ShowBalance() {
    CControlUI* label = frame_.Kit().FindControl(kBalanceLabel);
    if (label == nullptr) return;
    const MacroRecord* macro = Current();
    const std::wstring held =
        macro != nullptr ? HeldKeysText(*macro, frame_.State().Data().keyTable, Language()) : std::wstring();
    const std::wstring text = held.empty()
                                  ? std::wstring()
                                  : FillIn(MacroWarningText(MacroWarning::kKeysLeftHeld, Language()), {held});
    // The same text means the same visibility too, so there is nothing to update.
    if (label->GetText() == text) return;
    label->SetText(text);
    label->SetVisible(!text.empty());
}

// Warns only when an edit crosses the limit: the count before must be at or below it and the count
// now above. A macro that was already past it gives no further notice, so callers must take the
// count before they insert.
void MacroPage::WarnPastPlayedSteps(int stepsBefore) {
    const MacroRecord* macro = Current();
    if (macro == nullptr || stepsBefore > kMacroPartStepLimit || macro->stepCount <= kMacroPartStepLimit)
        return;
    Notice(FillIn(MacroWarningText(MacroWarning::kPastPlayedSteps, Language()),
                  {std::to_wstring(macro->stepCount)})
               .c_str());
}

void MacroPage::WarnOfDelayRounding(uint32_t milliseconds) {
    // Converted to the stored unit and back, this is the delay that will really be kept. The
    // notice appears only when it differs from the typed one, and names both.
    const uint32_t stored = DelayMilliseconds(DelayUnits(milliseconds));
    if (stored == milliseconds) return;
    const std::wstring seconds = DelayLabel(stored, L"", DelayLabelForm::kRebuilt);
    Notice(FillIn(MacroWarningText(MacroWarning::kDelayRounded, Language()),
                  {std::to_wstring(milliseconds), seconds})
               .c_str());
}

void MacroPage::OpenTypeTextPopup(TNotifyUI& msg) {
    StepList steps = Steps();
    WindowState& state = frame_.State();
    if (Current() == nullptr || !steps.Exists() || state.Popups().Blocks(PopupKind::TypeText)) return;
    if (auto* popup = OpenPopup<CMacroMessageWnd>(FactsOf(PopupKind::TypeText).classKind, steps.Control(),
                                                  ToScreen(msg)))
        state.Popups().MarkOpen(PopupKind::TypeText, popup->GetHWND());
}

// Types the whole text or nothing: each failure returns before the record is touched. The delay is
// read and kept as the new default before the text is looked at, so it stays changed even if the
// text is refused.
void MacroPage::TypeTextIntoMacro() {
    EndReplayKeepingRows();
    MacroRecord* macro = Current();
    if (macro == nullptr) return;
    // The delay between two characters is the default delay, as the
    // recorder puts it between two keys.
    const std::optional<uint32_t> delay = ReadDelay(names::DefaultDelay);
    if (!delay) return;
    defaultDelay_ = *delay;
    const std::u16string text = PopupResultText();
    // The layout of the keyboard the key page shows is the one the computer types with.
    const LayoutGroup layout = ShownKeyboardLayout();
    // The last argument is the number of free steps, which is why the inserts below need no check
    // for a full macro.
    const TypedText typed = TypeText(text, layout, *delay, kMacroStepCapacity - macro->stepCount);
    const MacroWarning layoutName = layout == kLayoutGerman     ? MacroWarning::kLayoutGerman
                                    : layout == kLayoutJapanese ? MacroWarning::kLayoutJapanese
                                                                : MacroWarning::kLayoutUs;
    switch (typed.status) {
        case TypedTextStatus::kEmpty:
            return;
        case TypedTextStatus::kCharacterUntypable: {
            std::wstring characters;
            for (const char16_t c : typed.untypable) {
                if (!characters.empty()) characters += L", ";
                characters += L"\u201C";
                characters += static_cast<wchar_t>(c);
                characters += L"\u201D";
            }
            Notice(FillIn(MacroWarningText(MacroWarning::kUntypableCharacters, Language()),
                          {MacroWarningText(layoutName, Language()), characters})
                       .c_str());
            return;
        }
        case TypedTextStatus::kTooLong:
            Notice(FillIn(MacroWarningText(MacroWarning::kTextTooLong, Language()),
                          {std::to_wstring(typed.charactersThatFit), std::to_wstring(text.size())})
                       .c_str());
            return;
        case TypedTextStatus::kTyped:
            break;
    }
    // After the selected row, or at the end; the last step typed ends selected.
    StepList steps = Steps();
    const int row = steps.Selection();
    // With row 2 selected in a macro of 6 steps, typing starts at position 3; without a selection
    // it starts at 6, the end.
    int position = row >= 0 && row < macro->stepCount ? row + 1 : macro->stepCount;
    const int before = macro->stepCount;
    for (const MacroStep& step : typed.steps)
        (void)InsertMacroStep(*macro, position++, step);  // the room was checked with the text
    // The steps went straight into the record, past InsertStep, so the list is rebuilt once for
    // all of them.
    ShowMacro(CurrentMacro());
    // The loop leaves position one past the last step: four steps from 3 on end with 7, and 6 is
    // selected.
    steps.Select(position - 1);
    StoreAndSaveLibrary();
    WarnPastPlayedSteps(before);
}

// Looks through the working set before a save. For each macro that a key of the current profile
// calls and that leaves keys held, it asks whether to add the releases. Named macros on no key are
// only listed, in one notice at the end.
void MacroPage::CheckBeforeSave() {
    EndReplayKeepingRows();
    ConfigurationData& data = frame_.State().Data();
    const uint8_t profile = frame_.State().CurrentProfile();
    const ProfileRecord& record = data.profiles[profile];
    bool called[kMacrosPerSet] = {};
    for (const KeyRecord& key : record.keys) {
        if (key.kind != kKindMacro) continue;
        const uint16_t number = MacroCallOf(key).macro;
        // A key may hold a number outside the set, which must not index the array.
        if (number < kMacrosPerSet) called[number] = true;
    }
    bool changed = false;
    std::wstring uncalled;
    for (int m = 0; m < kMacrosPerSet; ++m) {
        MacroRecord& macro = data.workingMacroSet[m];
        const std::wstring name = WideOf(TextOf(macro.name));
        if (!called[m]) {
            // A slot without a name is taken as free and not mentioned.
            if (!name.empty()) uncalled += (uncalled.empty() ? L"\u201C" : L", \u201C") + name + L"\u201D";
            continue;
        }
        const std::wstring held = HeldKeysText(macro, data.keyTable, Language());
        if (held.empty()) continue;
        const std::wstring question =
            FillIn(MacroWarningText(MacroWarning::kAddReleasesQuestion, Language()), {name, held});
        // No keeps the macro as the user made it.
        if (frame_.Host().AskYesNo(question.c_str(), kMacroEditorCaption) && ReleaseKeysLeftDown(macro))
            changed = true;
    }
    // Saved once after all the questions, however many macros changed. The rows are rebuilt
    // because the shown macro may be among them, and the selection is put back.
    if (changed) {
        StoreAndSaveLibrary();
        const int selected = Steps().Selection();
        ShowMacro(CurrentMacro());
        Steps().Select(selected);
    }
    if (!uncalled.empty())
        frame_.Host().ShowInformationNotice(
            FillIn(MacroWarningText(MacroWarning::kMacrosOnNoKey, Language()), {uncalled}).c_str(),
            kMacroEditorCaption);
}

}  // namespace corvane
