// The macro popup: asks for the name of a new macro (kind 0), a new name for
// the selected macro (kind 1), whether to delete it (kind 2), or a text for
// the macro to type (kind 3). It changes nothing itself: the name or text
// goes into the popup result buffer and the answer ("macro_new",
// "macro_rename", "macro_delete", "macro_type_text" or their "_cancel"
// twins) is posted to the control it was opened from.
#pragma once

#include "ui/popups/popup_message_wnd.h"

namespace corvane {

class CMacroMessageWnd final : public CPopupWndBase {
  public:
    enum MacroPopupKind : uint32_t {
        kNewMacro = 0,
        kRenameMacro = 1,
        kDeleteMacro = 2,
        kTypeText = 3,
    };
    explicit CMacroMessageWnd(uint32_t kind);

    void Notify(TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // The delete question for the macro called name; for no macro at all, the notice that there is none.
    static std::wstring DeleteQuestion(const std::wstring& name, bool anyMacro);

  private:
    void ShowLabels() override;
    void AnswerOk();
    void AnswerCancel();
};

}  // namespace corvane
