// The automatic profiles window: a small popup in the program's skin
// (layout 165) that edits the rules through its editor. Every change takes
// effect (and is saved) at once; the window only shows and asks. Closing it
// answers "autoprofiles_close" to the control it was opened from. Made with
// new; it frees itself when its window is gone.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/auto_profile_rules.h"
#include "ui/popups/popup_message_wnd.h"

namespace corvane {

class AutoProfileEditor {
  public:
    virtual const AutoProfileRules& Rules() const = 0;
    // Saves and uses the rules; false (nothing changed) when they could not be saved.
    virtual bool ChangeRules(const AutoProfileRules& rules) = 0;
    // A program the user picks for a new rule (its full path); none on cancel.
    virtual std::optional<std::u16string> ChooseProgram(HWND owner) = 0;
    // The profile a new rule starts with.
    virtual uint8_t CurrentProfile() const = 0;

  protected:
    ~AutoProfileEditor() = default;
};

class CAutoProfilesWnd final : public CPopupWndBase {
  public:
    // gone: called from the window's final message.
    CAutoProfilesWnd(AutoProfileEditor& editor, std::function<void()> gone);

    // The rules changed elsewhere (kbctl, the file): shows them.
    void ShowRules();
    // The rule shown selected; -1 for none.
    int SelectedRule() const { return selectedRule_; }

    void Notify(TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

  protected:
    void OnFinalMessage(HWND hwnd) override;

  private:
    void ShowLabels() override;
    void OnClick(const std::wstring& name);
    void OnItemSelect(const std::wstring& name, int item);
    void AddProgram();
    void RemoveSelected();
    void Change(const AutoProfileRules& rules, int selectRule);
    void CloseWindow();

    AutoProfileEditor& editor_;
    std::function<void()> gone_;
    int selectedRule_ = -1;
};

}  // namespace corvane
