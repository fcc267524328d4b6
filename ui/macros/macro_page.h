// The macro page: the macros of the current profile in macronamecombo, the
// steps of the selected one in the step list, and every edit of them:
// commands and delays inserted, steps edited and deleted through the step
// list's context menu, macros created, renamed, deleted, imported and
// exported. It edits the working macro set, the copy of the current
// profile's set, and keeps the step list mirroring the current macro.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/macro_record.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/notification_routes.h"
#include "ui/macros/macro_name_combo.h"
#include "ui/macros/step_list.h"

class CControlUI;

namespace corvane {

class MacroLibrary;

class MacroPage final : public ProfileMacros {
  public:
    explicit MacroPage(MainFrame& frame) : frame_(frame) {}

    void AddRoutes(NotificationRoutes& routes);
    // After the window's layouts are attached: the delay edits' colours.
    void OnWindowInit();

    // Profiles: the working set goes back into the current profile's set,
    // and a profile's set becomes the working set, its names the combo's.
    void StoreWorkingSet() override;
    void LoadWorkingSet(uint8_t profile) override;
    void CheckBeforeSave() override;
    // The step list in the new language, for the selected macro.
    void OnLanguageChanged();

    // What the recorder and the playback share with the page.
    // The macro new steps go into; -1 when no macro of the combo is chosen.
    int CurrentMacro() const;
    // The number last read from the default delay edit.
    uint32_t DefaultDelay() const { return defaultDelay_; }
    // Appends a row; the macro is not touched.
    void AddRow(StepRowKind kind, std::wstring_view label);
    // Stores a step in the current macro (a key step from a HID usage code,
    // a delay in milliseconds) at position, or after the last step, with its
    // row (an inserted row is selected). False when nothing was stored: no
    // macro chosen, a position past the end, or a full macro (with a notice).
    bool InsertStep(StepRowKind kind, std::wstring_view label, std::optional<int> position, uint32_t value);
    void SetRowText(int row, std::wstring_view label);
    // Fills the emptied step list from macro slot m.
    void ShowMacro(int macro);
    // Empties the step list (for a replay of the current macro).
    void RemoveAllRows();
    // A recording's start: the macro the combo selects becomes the current
    // one, emptied but for its name, and the step list is emptied. False
    // when the combo selects no macro.
    bool ClearSelectedMacroForRecording();
    // The working set into the current profile's set, then the macro
    // library saved (its own files). Every change of a macro is saved so:
    // the keyboard keeps neither names nor macros that no key calls.
    void StoreAndSaveLibrary();
    // The current macro with a release after its end for every key it
    // leaves held, shown again; false when it has no room for them all.
    bool ReleaseKeysLeftDownInCurrent();
    // Tells that the library's files were not written and what is kept.
    void LibraryNotSaved();

  private:
    MacroNameCombo Names() const;
    StepList Steps() const;
    MacroLibrary Library(MacroNameCombo& names, StepList& steps);
    MacroRecord* Current();
    uint8_t Language() const;
    void Notice(const wchar_t* text);
    // Before the step list is emptied or refilled, or a step changes: a
    // running replay ends. For a step change, a list the replay had only
    // partly shown is shown whole again, with its selection, so that rows
    // and steps match.
    void EndReplay() { frame_.EndReplay(); }
    void EndReplayKeepingRows();

    void ShowSelectedMacro();
    void InsertCommand(const wchar_t* comboName, bool basic);
    void InsertDelayFromEdit();
    void InsertDefaultDelay();
    // The delay typed into edit, in milliseconds; a notice and nothing when
    // it is not a number above 0.
    std::optional<uint32_t> ReadDelay(const wchar_t* editName);
    // The step of the selected row of the current macro; null for none.
    MacroStep* SelectedStep();
    void EditStep(TNotifyUI& msg);
    void KeyStepEdited();
    void DelayStepEdited();
    void DeleteStep();
    void SelectEdgeRow(bool last);
    void KeepDelayOptionsExclusive(CControlUI* changed);
    void DelayOptionTitleClicked(const wchar_t* own, const wchar_t* other);

    void OpenMacroPopup(TNotifyUI& msg, PopupKind kind);
    void OpenStepMenu(TNotifyUI& msg);
    void MacroCreated();
    void MacroRenamed();
    void MacroDeleted();
    void Import();
    void Export();

    // The warning line under the step list: the keys the current macro
    // leaves held, with their rows; empty for a macro that releases all.
    void ShowBalance();
    // The keyboard plays the first 100 steps of a macro: the user hears of
    // it at the edit that takes the current macro past them.
    void WarnPastPlayedSteps(int stepsBefore);
    // A delay the keyboard's 50 ms units change is shown as what will be stored.
    void WarnOfDelayRounding(uint32_t milliseconds);
    void OpenTypeTextPopup(TNotifyUI& msg);
    void TypeTextIntoMacro();

    MainFrame& frame_;
    int currentMacro_ = 0;
    uint32_t defaultDelay_ = 50;
};

}  // namespace corvane
